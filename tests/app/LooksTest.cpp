/*
 * Drives the running program with clicks, keys and prepared presets, and judges areas of its
 * window by their pixels. Each test waits until an area is still or takes a picture of it first,
 * so that a later difference comes from the step under test. findYellow measures a drawn shape,
 * and countDifferences compares two pictures of one area.
 */
#include "app/rig/RunningApp.h"
#include "params/ModelManager.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
constexpr juce::Point kProductLogo{90, 33};
const juce::Rectangle kAroundMakerLogo{845, 18, 90, 33};
const juce::Rectangle kWelcomeLinks{276, 352, 150, 120};
const juce::Rectangle kFilterGraph{61, 555, 198, 54};
const juce::Rectangle kLevelReadout{785, 90, 120, 40};

/** The smallest rectangle that holds every pixel of the accent yellow, or one that leans plainly towards it. */
juce::Rectangle<int> findYellow(const juce::Image& image)
{
    // Green is not looked at: 0xfcc400 counts, with red 252 and blue 0, while its half blend with
    // black has red 126 and does not. Without a match the bounds are empty, so a missing handle
    // measures 0 by 0.
    juce::RectangleList<int> found;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto pixel = image.getPixelAt(x, y); pixel.getRed() > 0x80 && pixel.getBlue() < 0x50)
                found.add({x, y, 1, 1});
    return found.getBounds();
}

/** How many pixels of the two pictures differ plainly in brightness. */
int countDifferences(const juce::Image& a, const juce::Image& b)
{
    // Brightness is the strongest channel on a scale from 0 to 1, so a difference of 77 steps in
    // 255 counts and one of 76 does not.
    constexpr float kPlainly = 0.3f;
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (std::abs(a.getPixelAt(x, y).getBrightness() - b.getPixelAt(x, y).getBrightness()) > kPlainly)
                ++count;
    return count;
}

struct Looks : testing::Test
{
    test::RunningApp app;
};

TEST_F(Looks, TheWelcomePanelLaysTheMakersLogoOverTheTopBarsSoThatOneWordShows)
{
    app.start();
    const auto topBar = app.look(kAroundMakerLogo);
    app.expectChange(kWelcomeLinks, [&] { app.click(kProductLogo); });
    app.waitUntilStill(kAroundMakerLogo);
    app.screenshot("welcome");
    EXPECT_EQ(countDifferences(app.look(kAroundMakerLogo), topBar), 0);
}

TEST_F(Looks, TheLevelReadoutFollowsANotePlayedUnderAnOverlay)
{
    app.writeStartPreset();
    app.start();
    app.expectChange(kWelcomeLinks, [&] { app.click(kProductLogo); });
    app.waitUntilStill(kLevelReadout);
    app.expectChange(kLevelReadout, [&] { app.keyDown("e"); });
    app.screenshot("readout-under-welcome");
    app.keyUp("e");
}

TEST_F(Looks, TheFiltersHandleIsWholeInTheGraphsCornerAtEachZoom)
{
    // The curve of a high-pass stays clear of the bottom right corner, where the handle stands.
    test::RunningApp::writeStartPreset(
        [](test::Instrument& instrument)
        {
            instrument.parameter(Param::filterType).setRealValue(2.0f);
            instrument.set(Param::filterCutoff, 1.0f);
            instrument.set(Param::filterResonance, 0.0f);
        });

    for (const float zoom : {1.0f, 1.5f})
    {
        // The temporary Instrument is gone before the program starts, and the quit at the loop's
        // end lets the next start take up the new zoom.
        test::Instrument().settings().set(Setting::zoomFactor, zoom);
        app.start();
        // Trimming 178 of 198 columns and 34 of 54 rows leaves the 20 by 20 square at (239, 589).
        const auto corner = kFilterGraph.withTrimmedLeft(kFilterGraph.getWidth() - 20).withTrimmedTop(34);
        app.waitUntilStill(corner);
        app.screenshot("filter-corner-" + juce::String(zoom));
        const auto handle = findYellow(app.look(corner));
        const int whole = juce::roundToInt(10 * zoom);
        EXPECT_GE(handle.getWidth(), whole) << "at zoom " << zoom;
        EXPECT_GE(handle.getHeight(), whole) << "at zoom " << zoom;
        EXPECT_EQ(app.quit(), 0);
    }
}
} // namespace
