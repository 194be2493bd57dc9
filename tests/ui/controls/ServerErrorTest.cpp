#include "support/VirtualDisplay.h"

// Xlib's macros would take names from the tests' own header, so it comes last.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xlib.h>
// clang-format on

// The framework asks the server about windows of other programs, which may be gone by then: a chooser's window
// closed, say. Where Xlib's own handler hears the error, it ends the process.
TEST(ServerError, AboutAWindowThatIsGoneEndsNoTest)
{
    test::useVirtualDisplay();
    auto* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    const auto window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, window);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    EXPECT_EQ(XQueryTree(display, window, &root, &parent, &children, &count), 0);
    XSync(display, False);
    XCloseDisplay(display);
}
