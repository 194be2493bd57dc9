/*
 * Paints three icon buttons that differ in how the icon is placed and tinted, each from the state
 * it has at the repaint.
 */
#include "ui/controls/buttons/ImageButtons.h"

#include "ui/controls/Palette.h"

void ZOR_ImageButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    const auto tint = kGlowText.brighten(colour, isHovered, isPressed);
    if (fitToBounds)
        icon.drawWithin(g, getLocalBounds().toFloat(), tint);
    else
        icon.drawAligned(g, getLocalBounds() + offset, juce::Justification::centred, tint);
}

void ZOR_LogoButton::paintButton(juce::Graphics& g, bool, bool)
{
    logo.drawWithin(g, getLocalBounds().toFloat(), juce::Colours::white,
                    juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop);
}

// The star's colour follows the `favourite` field, a plain variable: whoever changes it also has
// to call repaint().
void ZOR_PresetFavoriteButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    icon.drawAligned(g, getLocalBounds(), juce::Justification::centred,
                     kGlowIcon.brighten(favourite ? kColourAccentYellow : kColourTextDim, isHovered, isPressed));
}
