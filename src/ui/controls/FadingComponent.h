#pragma once

#include "ui/controls/Palette.h"

/** A control that is dimmed while the module that it belongs to is switched off. */
class ZOR_FadingComponent
{
public:
    virtual ~ZOR_FadingComponent() = default;

    /** From 0, the normal look, to 1, fully dimmed. */
    void setFade(float level)
    {
        if (std::exchange(fadeLevel, level) != level)
            fadeChanged();
    }

    float getFade() const { return fadeLevel; }

protected:
    virtual void fadeChanged() = 0;

    juce::Colour faded(juce::Colour normal, juce::Colour dimmed = kColourGreyDark) const
    {
        return normal.interpolatedWith(dimmed, fadeLevel);
    }

    /** For icons, which vanish where text only darkens. */
    juce::Colour fadedOut(juce::Colour normal) const { return normal.withMultipliedAlpha(1.0f - fadeLevel); }

    /** The outline of a boxed control. */
    juce::Colour getFrameColour(bool isHovered, bool isPressed) const
    {
        const auto colour = kGlowFrame.brighten(kColourLine, isHovered, isPressed);
        return faded(colour, colour.darker(0.4f));
    }

private:
    float fadeLevel = 0.0f;
};
