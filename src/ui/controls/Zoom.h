#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Message boxes, file choosers, dialogs and pop-up menus open in windows of their own, which the framework scales
    by the zoom of the component that they are tied to (a box's associated component, a menu's target). Tied to the
    window's zoomed content, they open over it at the zoom it is shown at, as its own children are drawn. Message
    thread. */
namespace zor
{
/** The main window's zoomed content, or null while there is no window. */
juce::Component* zoomedContent();

/** The zoom that the main window shows its content at, or 1 while there is no window. */
float windowZoom();
} // namespace zor
