/*
 * Lists, steers and photographs the windows of an X display, asking the X server directly through
 * Xlib. `windows` walks the tree down from the root, and the `Window` entries it yields are what
 * `askToClose` and `setState` turn into messages for the window manager. `capture` copies a part
 * of the screen into an image, which `readText` hands to an outside text recogniser and which
 * `areEqual` and `countPixels` compare pixel by pixel. All X calls share the connection that
 * `display` keeps for the current DISPLAY.
 */
#include "app/rig/Screen.h"

#include "support/Process.h"
#include "support/Sandbox.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <map>

namespace test::screen
{
namespace
{
/** The display that DISPLAY names now. */
Display* display()
{
    // Windows come and go while they are being listed; the display's errors are ignored, see `useVirtualDisplay`.
    static std::map<std::string, Display*> connections;

    // Keyed by name, so a changed DISPLAY gets a connection of its own while the earlier ones stay
    // open. A failed opening leaves a null entry, and the next call tries again.
    auto& connection = connections[std::getenv("DISPLAY")];
    if (connection == nullptr)
        connection = XOpenDisplay(nullptr);
    return connection;
}

// The position is relative to the window's parent, so it is a screen position only for the root
// and its direct children.
juce::Rectangle<int> geometryOf(::Window id)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display(), id, &attributes);
    return {attributes.x, attributes.y, attributes.width, attributes.height};
}

// The message goes to the root window under the substructure masks, which is where a window
// manager listens for such requests. `data` may hold at most five values, the size of `data.l`;
// those not given stay zero.
void sendToWindowManager(const Window& window, const char* message, std::initializer_list<long> data)
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window.id;
    request.xclient.message_type = XInternAtom(display(), message, False);
    request.xclient.format = 32;
    std::copy(data.begin(), data.end(), request.xclient.data.l);
    XSendEvent(display(), DefaultRootWindow(display()), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    // Without this the request could wait in Xlib's buffer until a later call sends it.
    XFlush(display());
}

std::optional<juce::String> titleOf(::Window id)
{
    XTextProperty name{};
    if (XGetWMName(display(), id, &name) == 0)
        return std::nullopt;

    const juce::String title = juce::String::fromUTF8(reinterpret_cast<const char*>(name.value));
    XFree(name.value);
    return title;
}

/** Only a program's own windows have a name; the frames around them have none. `frame` is the child of the root
    that holds the window. */
void collect(::Window id, std::vector<Window>& found, std::optional<juce::Rectangle<int>> frame = {})
{
    const auto root = DefaultRootWindow(display());
    XWindowAttributes attributes{};
    // Whatever is hidden or at most one pixel wide is dropped along with everything inside it.
    if (XGetWindowAttributes(display(), id, &attributes) == 0 || attributes.map_state != IsViewable ||
        attributes.width <= 1)
        return;

    ::Window ignored = 0;
    if (const auto title = titleOf(id); title && id != root)
    {
        int x = 0, y = 0;
        // The attributes place a framed window relative to its frame, so its own corner is
        // translated into root coordinates.
        XTranslateCoordinates(display(), id, root, 0, 0, &x, &y, &ignored);
        const juce::Rectangle<int> bounds{x, y, attributes.width, attributes.height};
        found.push_back({id, *title, bounds, attributes.override_redirect != 0, frame.value_or(bounds)});
        // The search ends at a named window, so its inner windows are not listed separately.
        return;
    }

    ::Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display(), id, &ignored, &ignored, &children, &count);
    // The server gives children from the bottom of the stack to the top, so the topmost window
    // comes last in `found`. Callers that take the last entry or search backwards rely on this.
    for (unsigned i = 0; i < count; ++i)
        collect(children[i], found, id == root ? std::optional(geometryOf(children[i])) : frame);
    XFree(children);
}
} // namespace

std::vector<Window> windows()
{
    std::vector<Window> found;
    collect(DefaultRootWindow(display()), found);
    return found;
}

// With no window focused, this is one of X's special values, None or PointerRoot, and matches no
// listed window.
unsigned long focusedWindow()
{
    ::Window id = 0;
    int ignored = 0;
    XGetInputFocus(display(), &id, &ignored);
    return id;
}

juce::Rectangle<int> area()
{
    return geometryOf(DefaultRootWindow(display()));
}

void askToClose(const Window& window)
{
    sendToWindowManager(window, "_NET_CLOSE_WINDOW", {});
}

void setState(const Window& window, State state, bool on)
{
    const auto atom = [](const char* name) { return static_cast<long>(XInternAtom(display(), name, False)); };
    constexpr long kRemove = 0, kAdd = 1, kFromAUser = 2;
    if (state == State::fullScreen)
        sendToWindowManager(window, "_NET_WM_STATE",
                            {on ? kAdd : kRemove, atom("_NET_WM_STATE_FULLSCREEN"), 0, kFromAUser});
    else
        sendToWindowManager(window, "_NET_WM_STATE",
                            {on ? kAdd : kRemove, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                             atom("_NET_WM_STATE_MAXIMIZED_HORZ"), kFromAUser});
}

juce::Image capture(juce::Rectangle<int> area)
{
    auto* pixels =
        XGetImage(display(), DefaultRootWindow(display()), area.getX(), area.getY(),
                  static_cast<unsigned>(area.getWidth()), static_cast<unsigned>(area.getHeight()), AllPlanes, ZPixmap);
    // The server refuses an area that reaches beyond the screen, and the result is then a null
    // image.
    if (pixels == nullptr)
        return {};

    const juce::Image image(juce::Image::RGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
    // The pixel value is taken as red, green and blue bytes, and only the opaque alpha is added:
    // 0xfcc400 becomes 0xfffcc400.
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.setPixelColour(x, y, juce::Colour(0xff000000 | static_cast<juce::uint32>(XGetPixel(pixels, x, y))));
    XDestroyImage(pixels);
    return image;
}

juce::String readText(juce::Rectangle<int> area)
{
    // Dark text on light ground, three times as large, is what the recogniser reads best.
    const auto picture = scratchFile("text to read.png");
    // A JUCE file stream appends to an existing file, so an earlier picture has to go first. The
    // block below closes the stream before `convert` reads the file.
    picture.deleteFile();
    {
        juce::FileOutputStream stream(picture);
        juce::PNGImageFormat().writeImageToStream(capture(area), stream);
    }
    const auto path = picture.getFullPathName();
    outputOf({"convert", path, "-colorspace", "Gray", "-negate", "-resize", "300%", path});
    const auto text = outputOf({"tesseract", path, "-", "--psm", "6"});

    // Joining the lines lets callers find a phrase that wraps on the screen, and straight quotes
    // let them search with plain ones.
    return juce::StringArray::fromLines(text)
        .joinIntoString(" ")
        .replace(juce::String::fromUTF8("\u201c"), "\"")
        .replace(juce::String::fromUTF8("\u201d"), "\"")
        .replace(juce::String::fromUTF8("\u2019"), "'")
        .replace(juce::String::fromUTF8("\u2018"), "'")
        .trim();
}

bool areEqual(const juce::Image& a, const juce::Image& b)
{
    // A change of size counts as a difference, and it also keeps the loops within both images.
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

int countPixels(const juce::Image& image, juce::Colour colour)
{
    constexpr int kTolerance = 24; // thin lines and small text seldom reach their full colour
    // Each channel is judged separately: for a green of 196, values from 172 to 220 count as near.
    const auto isNear = [](int a, int b) { return std::abs(a - b) <= kTolerance; };

    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto pixel = image.getPixelAt(x, y); isNear(pixel.getRed(), colour.getRed()) &&
                                                           isNear(pixel.getGreen(), colour.getGreen()) &&
                                                           isNear(pixel.getBlue(), colour.getBlue()))
                ++count;
    return count;
}
} // namespace test::screen
