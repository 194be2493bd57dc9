/*
 * Draws the rows of popup menus and gives them on/off switches. addSwitchItem() stores the state
 * as a marker in the item's shortcut text, which drawPopupMenuItem() recognises and replaces with
 * a switch; other shortcut texts are drawn as they stand.
 */
#include "ui/samples/browser/MenuLookAndFeel.h"

#include "ui/controls/Lines.h"
#include "ui/controls/Text.h"
#include "ui/samples/browser/Drawing.h"

namespace zor::browser
{
namespace
{
constexpr auto kSwitchOn = "switch:on";
constexpr auto kSwitchOff = "switch:off";

void drawSwitch(juce::Graphics& g, juce::Rectangle<float> row, bool isOn)
{
    // `row` is a copy, so cutting the track off it leaves the caller's row alone.
    const auto track = row.removeFromRight(26.0f).withSizeKeepingCentre(26.0f, 12.0f);
    g.setColour(isOn ? kColourAccentYellow : withAlpha(kText, 0xb2));
    g.fillRoundedRectangle(track, 6.0f);
    g.setColour(kTextOnAccent);
    // The knob keeps a margin of 1.5 at either end: when on, 15.5 + 9 + 1.5 makes the track's 26.
    g.fillEllipse(track.getX() + (isOn ? 15.5f : 1.5f), track.getY() + 1.5f, 9.0f, 9.0f);
}
} // namespace

void addSwitchItem(juce::PopupMenu& menu, const juce::String& text, bool isOn, std::function<void()> action)
{
    auto item = juce::PopupMenu::Item(text).setAction(std::move(action));
    item.shortcutKeyDescription = isOn ? kSwitchOn : kSwitchOff;
    menu.addItem(std::move(item));
}

void MenuLookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int, int& width,
                                                int& height)
{
    // Of the 72 extra pixels, 28 are the margins of 14 that drawPopupMenuItem() takes off; the
    // other 44 leave room for a switch or a count.
    width = isSeparator ? 60 : textWidth(text, getPopupMenuFont().getHeight()) + 72;
    height = isSeparator ? 11 : 26;
}

void MenuLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                        bool isActive, bool isHighlighted, bool isTicked, bool,
                                        const juce::String& text, const juce::String& shortcut, const juce::Drawable*,
                                        const juce::Colour*)
{
    const auto row = area.reduced(14, 0);
    if (isSeparator)
    {
        g.setColour(withAlpha(kLines, 0xb2));
        return fillLine(g, row.withSizeKeepingCentre(row.getWidth(), 1));
    }

    // A tick outranks the highlight, and an inactive row does not light up under the mouse.
    const auto colour = isTicked ? kColourAccentYellow : textColour(isActive && isHighlighted);
    drawCaption(g, text, row, colour.withMultipliedAlpha(isActive ? 1.0f : 0.45f), juce::Justification::centredLeft,
                getPopupMenuFont());

    if (shortcut == kSwitchOn || shortcut == kSwitchOff)
        drawSwitch(g, row.toFloat(), shortcut == kSwitchOn);
    else
        drawCaption(g, shortcut, row, isTicked ? kColourAccentYellow : kText, juce::Justification::centredRight,
                    getPopupMenuFont());
}
} // namespace zor::browser
