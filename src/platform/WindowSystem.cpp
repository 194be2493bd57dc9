#include "platform/WindowSystem.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlibint.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace zor
{
namespace
{
bool hasGraphicsCard()
{
    return juce::File("/dev/dri").getNumberOfChildFiles(juce::File::findFiles, "renderD*") > 0 ||
           juce::File("/dev/nvidiactl").exists();
}

/** The framework does not notice when it gets no context, and would leave the window blank. */
bool canCreateContext(Display* display)
{
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 16, None};
    auto* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr)
        return false;

    auto* context = glXCreateContext(display, visual, nullptr, True);
    XFree(visual);
    if (context == nullptr)
        return false;

    const bool isDirect = glXIsDirect(display, context) != False;
    glXDestroyContext(display, context);
    return isDirect;
}

/** Hears of every event that Xlib reads, on whichever thread, and then lets the framework empty the queue. */
class EventQueueWatcher final : juce::AsyncUpdater, juce::DeletedAtShutdown
{
public:
    explicit EventQueueWatcher(Display* connection) : display(connection)
    {
        instance = this;
        for (int type = kFirstEventType; type <= MappingNotify; ++type)
            converters[type] = XESetWireToEvent(display, type, convertAndWake);
    }

    ~EventQueueWatcher() override
    {
        for (int type = kFirstEventType; type <= MappingNotify; ++type)
            XESetWireToEvent(display, type, converters[type]);
    }

private:
    static Bool convertAndWake(Display* from, XEvent* event, xEvent* wire)
    {
        constexpr int kTypeMask = 0x7f; // the top bit marks an event that a client has sent
        instance->triggerAsyncUpdate();
        return instance->converters[wire->u.u.type & kTypeMask](from, event, wire);
    }

    void handleAsyncUpdate() override
    {
        if (XEventsQueued(display, QueuedAlready) > 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(XConnectionNumber(display));
    }

    static constexpr int kFirstEventType = 2; // KeyPress, a name that the framework has taken
    static inline EventQueueWatcher* instance = nullptr;
    Display* const display;
    std::array<Bool (*)(Display*, XEvent*, xEvent*), MappingNotify + 1> converters{};
};

::Window windowOf(juce::ComponentPeer& window)
{
    return static_cast<::Window>(reinterpret_cast<juce::pointer_sized_uint>(window.getNativeHandle()));
}

/** The frame that the window manager has put, or will put, around a window, once it has said so. */
std::optional<juce::BorderSize<int>> frameOf(Display* display, ::Window id)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, id, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                           &type, &format, &count, &remaining, &data) != Success)
        return std::nullopt;

    const std::unique_ptr<unsigned char, decltype(&XFree)> owned(data, &XFree);
    if (type != XA_CARDINAL || format != 32 || count != 4)
        return std::nullopt;

    const auto* sides = reinterpret_cast<const long*>(data); // left, right, top, bottom
    return juce::BorderSize(static_cast<int>(sides[2]), static_cast<int>(sides[0]), static_cast<int>(sides[3]),
                            static_cast<int>(sides[1]));
}
} // namespace

void deliverQueuedEventsPromptly()
{
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
        new EventQueueWatcher(display); // the framework deletes it, before it closes the connection
}

void suppressAutoRepeatReleases()
{
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
        XkbSetDetectableAutoRepeat(display, True, nullptr);
}

bool isOpenGlUsable()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    const bool isWanted = hasGraphicsCard() || std::getenv("LIBGL_ALWAYS_SOFTWARE") != nullptr;
    return display != nullptr && isWanted && canCreateContext(display);
}

std::optional<juce::BorderSize<int>> frameToCome(juce::ComponentPeer& window)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return std::nullopt;

    const auto id = windowOf(window);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = id;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);

    constexpr int kLookEveryMs = 5;
    constexpr juce::uint32 kPatienceMs = 250;
    for (const auto start = juce::Time::getMillisecondCounter();
         juce::Time::getMillisecondCounter() - start < kPatienceMs; juce::Thread::sleep(kLookEveryMs))
    {
        XSync(display, False);
        if (const auto frame = frameOf(display, id))
            return frame;
    }
    return std::nullopt;
}

std::optional<juce::Point<int>> placedCorner(juce::ComponentPeer& window)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return std::nullopt;

    // The window manager shows a window only once it has put its frame in place.
    const auto id = windowOf(window);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, id, &attributes) == 0 || attributes.map_state != IsViewable)
        return std::nullopt;

    const auto frame = frameOf(display, id);
    ::Window child = 0;
    int x = 0, y = 0;
    if (!frame || XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &x, &y, &child) == 0)
        return std::nullopt;

    return juce::Desktop::getInstance().getDisplays().physicalToLogical(
        juce::Point(x - frame->getLeft(), y - frame->getTop()));
}

void moveCornerTo(juce::ComponentPeer& window, juce::Point<int> corner)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return;

    // Of a window that it has framed, the window manager puts the corner of the frame where the window asks to be.
    const auto physical = juce::Desktop::getInstance().getDisplays().logicalToPhysical(corner);
    XMoveWindow(display, windowOf(window), physical.x, physical.y);
    XFlush(display);
}

void limitFrameRate(juce::ComponentPeer& window, double hertz)
{
    // The timer is private, but the window takes its rate anew from the list of displays whenever it is told that
    // it may have moved. So the list says what we want for the length of one such event.
    auto& displays = const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays()).displays;
    const auto realDisplays = displays;
    for (auto& display : displays)
        if (const double rate = display.verticalFrequencyHz.value_or(0.0); !(rate >= 1.0 && rate < hertz))
            display.verticalFrequencyHz = hertz;

    XEvent mayHaveMoved{.type = GravityNotify};
    juce::XWindowSystem::getInstance()->handleWindowMessage(reinterpret_cast<juce::LinuxComponentPeer*>(&window),
                                                            mayHaveMoved);
    std::ranges::copy(realDisplays, displays.begin());
}
} // namespace zor
#else
namespace zor
{
void suppressAutoRepeatReleases() {}
void deliverQueuedEventsPromptly() {}

bool isOpenGlUsable()
{
    return true;
}

std::optional<juce::BorderSize<int>> frameToCome(juce::ComponentPeer&)
{
    return std::nullopt;
}

std::optional<juce::Point<int>> placedCorner(juce::ComponentPeer&)
{
    return std::nullopt;
}

void moveCornerTo(juce::ComponentPeer&, juce::Point<int>) {}

void limitFrameRate(juce::ComponentPeer&, double) {}
} // namespace zor
#endif
