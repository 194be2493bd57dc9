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
} // namespace zor
#else
namespace zor
{
void suppressAutoRepeatReleases() {}

bool isOpenGlUsable()
{
    return true;
}
} // namespace zor
#endif
