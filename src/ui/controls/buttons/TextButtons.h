#pragma once

#include "ui/controls/Icon.h"
#include "ui/controls/Palette.h"

/** Bare text, sized to fit. While it is toggled on it takes TextButton::textColourOnId, if that was set on it. */
class ZOR_TextButton : public juce::Button
{
public:
    ZOR_TextButton(const juce::String& text, int fontHeight);

    juce::Colour colour = kColourTextDim;

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;

    juce::Font font;
};

/** A disc in TextButton::buttonColourId with a character on it. */
class ZOR_CircleButton : public juce::TextButton
{
public:
    explicit ZOR_CircleButton(const juce::String& text) : TextButton(text) {}

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;
};

/** A caption and an arrow that says that the button leads out of the program. */
class ZOR_ImageTextButton : public juce::Button
{
public:
    ZOR_ImageTextButton(const juce::String& text, juce::Colour background, juce::Colour foreground)
        : Button(text), backgroundColour(background), foregroundColour(foreground)
    {
    }

    int fontHeight = 14;
    bool rounded = true; ///< filled with the background colour; else only outlined in it

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;

    juce::Colour backgroundColour;
    juce::Colour foregroundColour;
    zor::Icon arrow{ArtworkData::link_arrow_svg};
};
