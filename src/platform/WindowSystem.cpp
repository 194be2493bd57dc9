#include "platform/WindowSystem.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <GL/glx.h>
#include <X11/XKBlib.h>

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
} // namespace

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

bool isOpenGlUsable()
{
    return true;
}

void limitFrameRate(juce::ComponentPeer&, double) {}
} // namespace zor
#endif
