#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Fades whatever lies under it from one colour into another. Clicks pass through. */
class ZOR_GradientMask : public juce::Component
{
public:
    ZOR_GradientMask(juce::Colour top, juce::Colour bottom) : topColour(top), bottomColour(bottom)
    {
        setInterceptsMouseClicks(false, false);
    }

    void paint(juce::Graphics& g) override
    {
        const float solidFrom = 0.666f * static_cast<float>(getHeight());
        g.setGradientFill(juce::ColourGradient::vertical(topColour, 0.0f, bottomColour, solidFrom));
        g.fillAll();
    }

private:
    juce::Colour topColour;
    juce::Colour bottomColour;
};
