#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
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
