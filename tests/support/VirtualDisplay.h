#pragma once

#include "support/Process.h"

namespace test
{
inline constexpr int kScreenWidth = 2048;
inline constexpr int kScreenHeight = 1536;

/** An X server of its own with a window manager, which DISPLAY names from here on. Pop-up menus, alert windows and
    the real program need one. Call it before the first component is made; it lasts until the process ends. Each size
    of screen asked for gets a server of its own. */
void useVirtualDisplay(juce::Point<int> screenSize = {kScreenWidth, kScreenHeight});

/** Saves what the virtual display shows, as a PNG. */
void takeScreenshot(const juce::File& file);
} // namespace test
