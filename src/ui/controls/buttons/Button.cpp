/*
 * Paints a button from colours stored under its own colour IDs. The two setters fill in the on and
 * off sets, and paintButton() picks one by the toggle state at each repaint. It then lays the
 * fill, the outline and the caption over each other in that order.
 */
#include "ui/controls/buttons/Button.h"

#include "ui/controls/LookAndFeel.h"

ZOR_Button::ZOR_Button(const juce::String& text, ZOR_EditorInterface* editor) : Button(text), HoverHelp(*this, editor)
{
}

void ZOR_Button::setColours(juce::Colour fill, juce::Colour outline, juce::Colour text)
{
    setColour(fillColourId, fill);
    setColour(outlineColourId, outline);
    setColour(textColourId, text);
}

void ZOR_Button::setOffColours(juce::Colour fill, juce::Colour outline, juce::Colour text)
{
    setColour(fillOffColourId, fill);
    setColour(outlineOffColourId, outline);
    setColour(textOffColourId, text);
}

void ZOR_Button::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    const bool toggles = getClickingTogglesState();
    // A button that does not toggle has no off state here, so it stays with the plain colours
    // whatever its toggle flag says.
    const bool isOff = toggles && !getToggleState();
    const auto fill = findColour(isOff ? fillOffColourId : fillColourId);
    const auto outline = findColour(isOff ? outlineOffColourId : outlineColourId);
    const auto text = findColour(isOff ? textOffColourId : textColourId);
    // Half a pixel inwards puts the 1-pixel rounded stroke on whole pixels; along the bounds
    // themselves half of it would be cut off.
    const auto shape = getLocalBounds().toFloat().reduced(0.5f);

    g.setColour(toggles ? kGlowFill.contrast(fill, isHovered, isPressed)
                        : kGlowFill.brighten(fill, isHovered, isPressed));
    g.fillRoundedRectangle(shape, rounded ? kCornerSize : 0.0f);
    g.setColour(kGlowFill.brighten(outline, isHovered, isPressed));
    if (rounded)
        g.drawRoundedRectangle(shape, kCornerSize, 1.0f);
    else
        g.drawRect(getLocalBounds());

    g.setColour((toggles ? kGlowFill : kGlowText).brighten(text, isHovered, isPressed));
    g.setFont(LookAndFeel_ZOR::getTextFont(static_cast<float>(fontHeight)));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}
