#pragma once

#include "processor/Displays.h"
#include "ui/controls/LiveDisplay.h"

/** The spectra of the three sources over the bands of a bass sound, with the frequency and the note under the
    pointer. With the analysers switched off it shows only the bands and the scale. */
class ZOR_SpectrumComponent : public juce::Component, private zor::LiveDisplay
{
public:
    explicit ZOR_SpectrumComponent(ZOR_EditorInterface& editor);

private:
    /** The scale under the plot. Where captions would collide, the higher frequency keeps its own. */
    class FrequencyCaption : public juce::Component
    {
        void paint(juce::Graphics& g) override;
    };

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseEnter(const juce::MouseEvent& event) override { mouseMove(event); }
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent&) override;
    bool refresh() override;

    void paintBands(juce::Graphics& g) const;
    void paintCurves(juce::Graphics& g) const;
    void paintHover(juce::Graphics& g, int x) const;
    float getFrequencyAt(int x) const;

    ZOR_EditorInterface& editor;
    zor::Displays& displays;
    FrequencyCaption caption;
    juce::Rectangle<int> plotArea;
    std::array<juce::Path, 3> curves;
    std::optional<int> mouseX;
};
