#pragma once

#include "interfaces/EditorInterface.h"
#include "library/SampleManager.h"
#include "ui/controls/buttons/Button.h"
#include "ui/samples/editor/SampleAxis.h"

/** The waveform of the sampler's sample, or the reason why there is none. Dragging down zooms in and dragging
    sideways pans; every change of the window is sent as `sampleViewWindow`, for the layers above. */
class ZOR_WaveformView : public juce::Component, public ZOR_MessageBroadcaster
{
public:
    /** How the sample will sound. The default is no stretch. */
    struct Stretch
    {
        double splitSeconds = 0.0;
        double endSeconds = 0.0; ///< of the last cycle: nothing after it is played
        double factor = 1.0;

        bool operator==(const Stretch&) const = default;
    };

    explicit ZOR_WaveformView(ZOR_EditorInterface& editor);

    /** Null invites a drop. The window is the one that the sample manager remembers. */
    void showSample(std::shared_ptr<const ZOR_Sample> newSample);

    /** The two buttons are offered only for a sample that the library knows. */
    void showMissingSample(bool hasRow);

    const ZOR_Sample* getSample() const { return sample.get(); }
    double getLengthSeconds() const;
    zor::SampleAxis getAxis() const;

    void setStretch(const Stretch& newStretch);

    /** Keeps the picture's scale as it is now, so that the split stays under the pointer while it is dragged. */
    void holdScale(bool shouldHold);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override { setWindow({0.0, 1.0}); }
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;

    ZOR_Button relocateButton{"relocate"};
    ZOR_Button forgetButton{"forget"};

private:
    void paint(juce::Graphics& g) override;
    void resized() override;

    void setWindow(juce::Range<double> newWindow);
    void paintChannel(juce::Graphics& g, int channel, juce::Rectangle<float> lane) const;
    void paintNotice(juce::Graphics& g) const;

    ZOR_SampleManager& sampleManager;
    std::shared_ptr<const ZOR_Sample> sample;
    bool isMissing = false;

    juce::Range<double> window{0.0, 1.0}; ///< as shares of the whole
    Stretch stretch;
    std::optional<double> heldPictureSeconds;

    std::optional<int> pressX;
    juce::Point<int> lastDragOffset;
    double wheelFactor = 1.0;
};
