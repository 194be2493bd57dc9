#include "app/rig/Screen.h"

#include "support/Process.h"
#include "support/Sandbox.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test::screen
{
namespace
{
Display* display()
{
    // Windows come and go while they are being listed, which is no reason to end the test.
    static auto* const connection = (XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }), XOpenDisplay(nullptr));
    return connection;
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

/** Only a program's own windows have a name; the frames around them have none. */
void collect(::Window id, std::vector<Window>& found)
{
    const auto root = DefaultRootWindow(display());
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display(), id, &attributes) == 0 || attributes.map_state != IsViewable ||
        attributes.width <= 1)
        return;

    ::Window ignored = 0;
    if (const auto title = titleOf(id); title && id != root)
    {
        int x = 0, y = 0;
        XTranslateCoordinates(display(), id, root, 0, 0, &x, &y, &ignored);
        found.push_back({id, *title, {x, y, attributes.width, attributes.height}, attributes.override_redirect != 0});
        return;
    }

    ::Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display(), id, &ignored, &ignored, &children, &count);
    for (unsigned i = 0; i < count; ++i)
        collect(children[i], found);
    XFree(children);
}
} // namespace

std::vector<Window> windows()
{
    std::vector<Window> found;
    collect(DefaultRootWindow(display()), found);
    return found;
}

unsigned long focusedWindow()
{
    ::Window id = 0;
    int ignored = 0;
    XGetInputFocus(display(), &id, &ignored);
    return id;
}

void askToClose(const Window& window)
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window.id;
    request.xclient.message_type = XInternAtom(display(), "_NET_CLOSE_WINDOW", False);
    request.xclient.format = 32;
    XSendEvent(display(), DefaultRootWindow(display()), False, SubstructureRedirectMask, &request);
    XFlush(display());
}

juce::Image capture(juce::Rectangle<int> area)
{
    auto* pixels =
        XGetImage(display(), DefaultRootWindow(display()), area.getX(), area.getY(),
                  static_cast<unsigned>(area.getWidth()), static_cast<unsigned>(area.getHeight()), AllPlanes, ZPixmap);
    if (pixels == nullptr)
        return {};

    const juce::Image image(juce::Image::RGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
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
    picture.deleteFile();
    {
        juce::FileOutputStream stream(picture);
        juce::PNGImageFormat().writeImageToStream(capture(area), stream);
    }
    const auto path = picture.getFullPathName();
    outputOf({"convert", path, "-colorspace", "Gray", "-negate", "-resize", "300%", path});
    const auto text = outputOf({"tesseract", path, "-", "--psm", "6"});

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
