#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "ui/controls/HoverHelp.h"
#include "ui/controls/LiveDisplay.h"

/** A level in at most four characters: tenths only below ten decibels, and minus infinity for silence. */
juce::String formatMeterValue(float decibels);

/** The output's level in large figures, beside its highest peak in small ones. A click forgets the peak. */
class ZOR_MeterValueDisplay : public juce::Component, public zor::HoverHelp, public zor::LiveDisplay
{
public:
    explicit ZOR_MeterValueDisplay(ZOR_EditorInterface& editor);

    struct Reading
    {
        juce::String current;
        juce::String peak;
        bool hasClipped;
        bool operator==(const Reading&) const = default;
    };

    const Reading& getReading() const { return reading; }

    void startAnimation() override;

    /** It reads on under an overlay, as the meters beside it do: notes still play there, and a figure that stood
        still would say a level that is no longer heard. */
    void stopAnimation() override {}

private:
    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override { setHighlight(0.0f); }
    void mouseDown(const juce::MouseEvent&) override;
    bool refresh() override;

    Reading read() const;
    void setHighlight(float amount);

    const ZOR_LevelManagerInterface& engine;
    Reading reading = read();
    float highlight = 0.0f;
};
