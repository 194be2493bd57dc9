/*
 * Paints three text buttons whose base colours, brightened for hover and press, come from a public
 * field, from JUCE's colour IDs or from the constructor.
 */
#include "ui/controls/buttons/TextButtons.h"

#include "ui/controls/LookAndFeel.h"

ZOR_TextButton::ZOR_TextButton(const juce::String& text, int fontHeight)
    : Button(text), font(LookAndFeel_ZOR::getTextFont(static_cast<float>(fontHeight)))
{
    // Measured once: a longer text set later does not widen the button and would end in an
    // ellipsis.
    setSize(font.getStringWidth(text), fontHeight);
}

void ZOR_TextButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    constexpr int onColourId = juce::TextButton::textColourOnId;
    // findColour() would fall back on the look and feel's colour, so the test keeps `colour` in
    // use unless this button was given its own.
    const auto base = getToggleState() && isColourSpecified(onColourId) ? findColour(onColourId) : colour;
    g.setColour(kGlowText.brighten(base, isHovered, isPressed));
    g.setFont(font);
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::topLeft, true);
}

void ZOR_CircleButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    g.setColour(zor::Glow{0.1f, 0.05f}.brighten(findColour(buttonColourId), isHovered, isPressed));
    g.fillEllipse(getLocalBounds().toFloat());
    g.setColour(zor::Glow{0.8f, 0.4f}.brighten(kColourTextDim, isHovered, isPressed));
    g.setFont(LookAndFeel_ZOR::getTextFont14());
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}

void ZOR_ImageTextButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    constexpr int margin = 10;

    g.setColour(kGlowFill.brighten(backgroundColour, isHovered, isHovered && isPressed));
    if (rounded)
        g.fillRoundedRectangle(getLocalBounds().toFloat(), kCornerSize);
    else
        g.drawRect(getLocalBounds());

    const auto ink = kGlowText.brighten(foregroundColour, isHovered, isPressed);
    const int side = getHeight() / 3;
    // A square a third of the height, 10 pixels from the right: at 150 by 30 it is 10 wide and
    // starts at x 130, y 10.
    arrow.drawWithin(g, juce::Rectangle(getWidth() - side - margin, side, side, side).toFloat(), ink);
    g.setColour(ink);
    g.setFont(LookAndFeel_ZOR::getTextFont(static_cast<float>(fontHeight)));
    g.drawText(getButtonText(), getLocalBounds().withTrimmedLeft(margin), juce::Justification::centredLeft, false);
}
