#include "ui/main/foot/SettingsRow.h"

#include "ui/controls/LookAndFeel.h"

namespace zor
{
namespace
{
constexpr int kValueWidth = 70;
constexpr int kMargin = 4;
constexpr float kFadedAlpha = 0.45f;
constexpr float kKnobInset = 1.5f;
const juce::Colour kColourHover{0x0ffffaf8};
const juce::Colour kColourKnob{0xff212326};

juce::Colour valueColour(bool isOn, float alpha)
{
    return (isOn ? kColourAccentYellow : kColourTextDim).withAlpha(alpha);
}
} // namespace

SettingsRow::SettingsRow(const juce::String& label) : Component(label)
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    setRepaintsOnMouseActivity(true);
}

void SettingsRow::paint(juce::Graphics& g)
{
    if (takesClicks() && isMouseOver())
    {
        g.setColour(kColourHover);
        g.fillRoundedRectangle(getLocalBounds().toFloat(), kCornerSize);
    }

    const float alpha = takesClicks() ? 1.0f : kFadedAlpha;
    const auto line = getLocalBounds().reduced(kMargin, 0);
    g.setFont(LookAndFeel_ZOR::getTextFont14());
    g.setColour(kColourTextDim.withAlpha(alpha));
    g.drawFittedText(getName(), line.withWidth(getWidth() - kValueWidth), juce::Justification::centredLeft, 1);

    if (isOn)
    {
        paintSwitch(g, alpha);
    }
    else
    {
        const auto text = valueText();
        g.setColour(valueColour(text != "off", alpha));
        g.drawFittedText(text, line.withLeft(getWidth() - kValueWidth), juce::Justification::centredRight, 1);
    }
}

void SettingsRow::paintSwitch(juce::Graphics& g, float alpha) const
{
    const bool on = isOn();
    auto track = juce::Rectangle(getWidth() - 30, (getHeight() - 12) / 2, 26, 12).toFloat();
    g.setColour(valueColour(on, alpha));
    g.fillRoundedRectangle(track, track.getHeight() / 2.0f);

    const auto knob = on ? track.removeFromRight(track.getHeight()) : track.removeFromLeft(track.getHeight());
    g.setColour(kColourKnob);
    g.fillEllipse(knob.reduced(kKnobInset));
}

void SettingsRow::mouseUp(const juce::MouseEvent& event)
{
    if (!takesClicks() || !getLocalBounds().contains(event.getPosition()))
        return;

    onClick();
    getParentComponent()->repaint(); // other rows may depend on this one
}

void SettingsRow::showMenu(juce::PopupMenu menu)
{
    const auto options = juce::PopupMenu::Options()
                             .withTargetScreenArea(localAreaToGlobal(getLocalBounds().removeFromRight(kValueWidth)))
                             .withMinimumWidth(kValueWidth)
                             .withMaximumNumColumns(1)
                             .withDeletionCheck(*this);
    menu.showMenuAsync(options,
                       [row = SafePointer<Component>(this)](int)
                       {
                           if (row != nullptr)
                               row.getComponent()->repaint();
                       });
}
} // namespace zor
