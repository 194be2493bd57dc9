#pragma once

#include <optional>

namespace juce
{
class ComponentPeer;
template <typename>
class BorderSize;
template <typename>
class Point;
} // namespace juce

/** What the framework does not ask of the window system, or tell about it. Message thread. */
namespace zor
{
/** Stops X11 from sending a release before each repeat of a held key. The framework filters those out only when
    the repeat is already queued, so now and then a held key would seem to be struck again. */
void suppressAutoRepeatReleases();

/** The framework looks for X11 events only when the connection has something to read. But any call that waits for
    the server, such as closing a window, also reads the events that have come so far into Xlib's queue, where they
    would lie until the next one: the image of a closed menu would stay, or a released key seem held. From this call
    on, they are delivered at once. Call it once, before the first window. */
void deliverQueuedEventsPromptly();

/** Whether drawing through OpenGL would work and help. Without a graphics card it is emulated, which is slower than
    the framework's own renderer; that counts only when the user asks for it with LIBGL_ALWAYS_SOFTWARE. */
bool isOpenGlUsable();

/** The frame that the window manager will put around a window that is not on the screen yet, as it answers when
    asked; nothing when it does not answer in a quarter of a second. The framework learns it only later, once the
    window shows, and by then a window that was too large may have been cut down or misplaced. */
std::optional<juce::BorderSize<int>> frameToCome(juce::ComponentPeer& window);

/** Where the window manager has put the outer corner of a window's frame, once it has taken the window on and shows
    it; nothing before. */
std::optional<juce::Point<int>> placedCorner(juce::ComponentPeer& window);

/** Moves a window that the window manager has framed so that the outer corner of its frame lies at `corner`. */
void moveCornerTo(juce::ComponentPeer& window, juce::Point<int> corner);

/** Caps how often a window looks for something to repaint. On X11 that is a timer at the screen's rate, or at 100 Hz
    where the rate is unknown. The cap lasts until the window next moves or changes size. */
void limitFrameRate(juce::ComponentPeer& window, double hertz);
} // namespace zor
