#pragma once

#include "app/rig/RunningApp.h"
#include "app/rig/Screen.h"
#include "support/Sandbox.h"

#include <stdexcept>

/** The sample browser as the tests of the real program find it on the screen, opened from the sampler page. */
namespace test::browser
{
inline constexpr juce::Point kSampleBox{140, 150};
inline const juce::Rectangle kCardMargin{260, 300, 10, 100};
inline const juce::Rectangle kCloseCross{675, 44, 11, 11};
inline const juce::Colour kCard{0xff18191b};

inline bool isOpen(const RunningApp& app)
{
    return screen::countPixels(app.look(kCardMargin), kCard) == kCardMargin.getWidth() * kCardMargin.getHeight();
}

/** Whether the close cross is lit, as it is under the pointer. */
inline bool isCrossLit(const RunningApp& app)
{
    const auto cross = app.look(kCloseCross);
    for (int y = 0; y < cross.getHeight(); ++y)
        for (int x = 0; x < cross.getWidth(); ++x)
            if (cross.getPixelAt(x, y).getBrightness() > 0.8f)
                return true;
    return false;
}

/** Clicks the sample box and returns once the browser answers the pointer. While it grows out of the box, a picture
    of it lies over the window and takes the clicks, and its last frames look like the browser itself. */
inline void open(const RunningApp& app)
{
    app.click(kSampleBox);
    if (!pumpUntil([&] { return isOpen(app); }))
        throw std::runtime_error("The browser did not open");

    // The picture goes before the browser hears of the pointer.
    app.moveMouse(kCloseCross.getCentre());
    if (!pumpUntil([&] { return isCrossLit(app); }))
        throw std::runtime_error("The browser did not answer the pointer");
}
} // namespace test::browser
