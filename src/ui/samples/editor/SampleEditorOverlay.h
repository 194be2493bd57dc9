#pragma once

#include "params/ParameterBinding.h"
#include "ui/samples/editor/WaveformView.h"

/** The markers over the waveform: start, end, the fades and the loop. A dragged marker snaps to a zero crossing;
    what takes no marker goes to the view beneath, for zooming. */
class ZOR_SampleEditorOverlay : public juce::Component, private ZOR_MessageListener
{
public:
    ZOR_SampleEditorOverlay(ZOR_EditorInterface& owner, ZOR_WaveformView& waveform);

    /** A stretched sample ignores start, end and the fades, so they are hidden. */
    void setStretchMode(bool isOn);

private:
    enum class MarkerDrag
    {
        none,
        start,
        end,
        loopStart,
        loopEnd,
        loopWindow
    };

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent&) override { editor.hideHelp(); }
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override
    {
        view.mouseWheelMove(event, wheel);
    }
    void messageReceived(const ZOR_Message&) override { repaint(); }

    zor::ParameterBinding bind(Param index);
    float xOf(float position) const;
    float positionAt(float x) const;
    MarkerDrag markerAt(juce::Point<int> point) const;
    std::vector<zor::ParameterBinding*> parametersOf(MarkerDrag marker);
    void showHover(MarkerDrag marker);
    void moveLoopTo(float newStart);

    void paintPlayRegion(juce::Graphics& g) const;
    void paintLoop(juce::Graphics& g) const;
    void paintMarker(juce::Graphics& g, float x, float top, float direction) const;

    ZOR_EditorInterface& editor;
    ZOR_WaveformView& view;
    const juce::MouseCursor zoomCursor;
    bool stretchMode = false;

    MarkerDrag hovered = MarkerDrag::none;
    MarkerDrag dragged = MarkerDrag::none;
    float grabOffset = 0.0f; ///< from the loop's start to where the loop bar was taken
    float grabbedLength = 0.0f;

    zor::ParameterBinding start, end, fadeIn, fadeOut, loopOn, loopStart, loopEnd, crossfade;
    MessageSubscription windowMessages{view, *this, Delivery::synchronous};
};
