#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** The size of the main window before it is zoomed. Everything in it is laid out in these pixels. */
inline constexpr int kDesignWidth = 960;
inline constexpr int kDesignHeight = 700;

/** Makes `child` a visible child of `parent`, above the others. */
inline void place(juce::Component& parent, juce::Component& child, juce::Rectangle<int> bounds)
{
    child.setBounds(bounds);
    parent.addAndMakeVisible(child);
}

/** The same for a child that has given itself a size. */
inline void place(juce::Component& parent, juce::Component& child, int x, int y)
{
    place(parent, child, child.getBounds().withPosition(x, y));
}
} // namespace zor
