#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZOR_ModelManager;

namespace zor
{
/** The menu of the "?" button: places to learn and to ask, and the switch for the help tips. */
juce::PopupMenu buildHelpMenu(ZOR_ModelManager& settings);
} // namespace zor
