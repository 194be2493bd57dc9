#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** Whether a click asks for a control's own menu: the right button, or the left one with control held. The framework
    takes control-click so only on macOS. Controls whose control-drag means something else do not ask this. */
inline bool isMenuClick(const juce::ModifierKeys& modifiers)
{
    return modifiers.isPopupMenu() || (modifiers.isCtrlDown() && modifiers.isLeftButtonDown());
}
} // namespace zor
