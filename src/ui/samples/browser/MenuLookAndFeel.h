#pragma once

#include "ui/controls/LookAndFeel.h"

namespace zor::browser
{
/** Draws the browser's menus: a ticked item is yellow, and an item's shortcut text is a switch or a count. */
class MenuLookAndFeel final : public LookAndFeel_ZOR
{
public:
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int, int& width, int& height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool, const juce::String& text,
                           const juce::String& shortcut, const juce::Drawable*, const juce::Colour*) override;
};

void addSwitchItem(juce::PopupMenu& menu, const juce::String& text, bool isOn, std::function<void()> action);
} // namespace zor::browser
