#pragma once

#include "ui/controls/HoverHelp.h"

/** A rectangle with an outline and a centred caption. Its owner sets the colours; one whose clicks toggle it uses
    the `Off` colours while it is off. */
class ZOR_Button : public juce::Button, public zor::HoverHelp
{
public:
    enum ColourIds
    {
        fillColourId = 1,
        fillOffColourId,
        outlineColourId,
        outlineOffColourId,
        textColourId,
        textOffColourId
    };

    explicit ZOR_Button(const juce::String& text, ZOR_EditorInterface* editor = nullptr);

    /** The three colours of a plain button, or of a toggling one that is on. */
    void setColours(juce::Colour fill, juce::Colour outline, juce::Colour text);
    void setOffColours(juce::Colour fill, juce::Colour outline, juce::Colour text);

    int fontHeight = 14;
    bool rounded = false;

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;
};
