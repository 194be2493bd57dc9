/*
 * Draws one settings row and turns a click into its callback. The callbacks are asked anew at each
 * paint, so a change shows only after a repaint: mouseUp repaints the whole parent, and showMenu
 * repaints the row once its menu closes.
 */
#include "ui/main/foot/SettingsRow.h"

#include "ui/controls/Text.h"
#include "ui/controls/buttons/ToggleSwitch.h"

namespace zor
{
namespace
{
constexpr int kValueWidth = 70;
constexpr int kMargin = 4;
constexpr float kFadedAlpha = 0.45f;
const juce::Colour kColourHover{0x0ffffaf8};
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
    // At a width of 250 the label runs from 4 to 184 and the value from 180 to 246.
    auto line = getLocalBounds().reduced(kMargin, 0);
    drawCaption(g, getName(), line.withWidth(getWidth() - kValueWidth), kColourTextDim.withAlpha(alpha),
                juce::Justification::centredLeft);

    // A row with isOn set never asks valueText; without it valueText must be set, as calling an
    // empty std::function throws.
    if (isOn)
        return drawSwitch(g, line, isOn() ? 1.0f : 0.0f, alpha);

    const auto text = valueText();
    drawCaption(g, text, line.withLeft(getWidth() - kValueWidth),
                (text == "off" ? kColourTextDim : kColourAccentYellow).withAlpha(alpha),
                juce::Justification::centredRight);
}

void SettingsRow::mouseUp(const juce::MouseEvent& event)
{
    // Releasing the button outside the row cancels the click.
    if (!takesClicks() || !getLocalBounds().contains(event.getPosition()))
        return;

    onClick();
    getParentComponent()->repaint(); // other rows may depend on this one
}

void SettingsRow::showMenu(juce::PopupMenu menu)
{
    // The target component sets the area to the whole row, so the value's part must be set after
    // it.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(this) // for the zoom
                             .withTargetScreenArea(localAreaToGlobal(getLocalBounds().removeFromRight(kValueWidth)))
                             .withMinimumWidth(kValueWidth)
                             .withMaximumNumColumns(1)
                             .withDeletionCheck(*this);
    // The call returns at once, before a value is chosen, so mouseUp's repaint is too early to
    // show it.
    menu.showMenuAsync(options,
                       [row = SafePointer<Component>(this)](int)
                       {
                           if (row != nullptr)
                               row.getComponent()->repaint();
                       });
}
} // namespace zor
