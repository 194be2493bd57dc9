/*
 * Draws a button with an icon and a text, which may be bound to an on/off parameter. The first
 * constructor leaves it unbound, and a click then writes nothing here; the second builds on it,
 * makes clicks toggle the state and adds the binding. Changes to the parameter set the toggle
 * state without a notification, so they do not count as clicks.
 */
#include "ui/controls/bound/ImageParameterButton.h"

#include "ui/controls/Text.h"

namespace
{
constexpr int kTextMargin = 6;
constexpr int kIconMargin = 4;
} // namespace

ZOR_ImageParameterButton::ZOR_ImageParameterButton(ZOR_EditorInterface& editor, juce::Colour onColour, zor::Icon image,
                                                   const juce::String& text, Layout arrangement, Help tip)
    : Button(text),
      HoverHelp(*this, &editor, tip),
      parameters(editor.getParameterManager()),
      colour(onColour),
      icon(std::move(image)),
      layout(arrangement)
{
}

ZOR_ImageParameterButton::ZOR_ImageParameterButton(ZOR_EditorInterface& editor, Param index, juce::Colour onColour,
                                                   zor::Icon image, const juce::String& text, Layout arrangement,
                                                   Help tip)
    : ZOR_ImageParameterButton(editor, onColour, std::move(image), text, arrangement, tip)
{
    setTitle(getParameterInfo(index).longName);
    setClickingTogglesState(true);
    binding.emplace(parameters, index,
                    [this](auto value) { setToggleState(value.real != 0.0f, juce::dontSendNotification); });
    binding->sendCurrentValue();
}

// JUCE has already switched the toggle state when this runs, so the state read here is the new
// one.
void ZOR_ImageParameterButton::clicked()
{
    // Through the manager, which keeps the loop points in range when the loop is switched on.
    if (binding)
        parameters.setParameterValue(binding->parameter.info.index, getToggleState() ? 1.0f : 0.0f);
}

void ZOR_ImageParameterButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    auto area = getLocalBounds();
    if (layout == Layout::framed)
    {
        g.setColour(getFrameColour(isHovered, isPressed));
        g.drawRect(area);
    }

    const auto ink = kGlowFrame.brighten(getToggleState() ? colour : kColourTextDim, isHovered, isPressed);
    const int textWidth = LookAndFeel_ZOR::getTextFont14().getStringWidth(getButtonText()) + kTextMargin;
    // Cuts the text off one side and leaves the rest to the icon. In a button 100 wide, a text of
    // 40 takes 46 and the icon gets 54. With the text first, its area is shifted by 6, so the
    // words run from 6 to 46.
    const auto textArea = layout == Layout::iconFirst ? area.removeFromRight(textWidth)
                                                      : area.removeFromLeft(textWidth).translated(kTextMargin, 0);
    zor::drawCaption(g, getButtonText(), textArea, faded(ink), juce::Justification::left);

    const auto iconArea = area.reduced(0, kIconMargin + iconInset).toFloat();
    // Multiplying a rectangle scales its position as well as its size, so it is centred on the
    // icon's area again.
    icon.drawWithin(g, (iconArea * iconScale).withCentre(iconArea.getCentre()), fadedOut(ink));
}
