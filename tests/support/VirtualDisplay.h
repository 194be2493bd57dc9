#pragma once

#include "support/Process.h"

namespace test
{
/** An X server of its own with a window manager, which DISPLAY names from here on. Pop-up menus, alert windows and
    the real program need one. Call it before the first component is made; it lasts until the process ends. */
void useVirtualDisplay();

/** Saves what the virtual display shows, as a PNG. */
void takeScreenshot(const juce::File& file);
} // namespace test
