#include "app/rig/RunningApp.h"
#include "params/ModelManager.h"
#include "platform/DataLocation.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kMenuBarHeight = 24;
constexpr int kResizeCorner = 24; // left out of what the content draws
constexpr int kSlack = 2;         // pixels of rounding between a scaled edge and the one on the screen
const juce::Colour kBackground{0xff202123};

juce::Rectangle<int> clientArea(const test::RunningApp& app)
{
    return app.window().bounds.withTrimmedTop(kMenuBarHeight);
}

/** The smallest rectangle of the client area that holds everything that is not its background. */
juce::Rectangle<int> drawnArea(const test::RunningApp& app)
{
    const auto image = test::screen::capture(clientArea(app));
    const juce::Rectangle<int> corner(image.getWidth() - kResizeCorner, image.getHeight() - kResizeCorner,
                                      kResizeCorner, kResizeCorner);
    int left = image.getWidth(), top = image.getHeight(), right = 0, bottom = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (!corner.contains(x, y) && image.getPixelAt(x, y) != kBackground)
            {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    return juce::Rectangle<int>::leftTopRightBottom(left, top, right, bottom);
}

bool isNear(juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    return std::abs(a.getX() - b.getX()) <= kSlack && std::abs(a.getY() - b.getY()) <= kSlack &&
           std::abs(a.getRight() - b.getRight()) <= kSlack && std::abs(a.getBottom() - b.getBottom()) <= kSlack;
}

/** The zoom at which the content, 960 x 700 at 100%, just fits into `client`: what a user would expect to see. */
double fittingZoom(juce::Rectangle<int> client)
{
    return std::min(client.getWidth() / 960.0, client.getHeight() / 700.0);
}

/** Where the content draws `designArea` when it is zoomed to fit `client` and lies in its middle. */
juce::Rectangle<int> expectedArea(juce::Rectangle<int> designArea, juce::Rectangle<int> client)
{
    const double zoom = fittingZoom(client);
    const auto margin = [&](int length, int design) { return (length - design * zoom) / 2.0; };
    return (designArea.toDouble() * zoom)
        .translated(margin(client.getWidth(), 960), margin(client.getHeight(), 700))
        .toNearestInt();
}

/** As close as a zoom can be told from the pixels it draws. */
constexpr double kZoomPrecision = 1.5 / 700.0;

double savedZoom()
{
    return test::Instrument().settings().getDouble(Setting::zoomFactor);
}

TEST(WindowShape, TheContentFillsAnyShapeCentredAtTheZoomThatFitsAndTheCornerKeepsTheShape)
{
    test::RunningApp app;
    app.start();
    ASSERT_EQ(clientArea(app).getWidth(), 960);
    const auto design = drawnArea(app); // at zoom 1, where the window has the content's shape

    for (const auto& [width, height] : {std::pair(1200, 500), std::pair(700, 900)})
    {
        const juce::String name = juce::String(width) + "x" + juce::String(height);
        app.xdotool({"windowsize", juce::String(app.window().id), juce::String(width), juce::String(height)});
        ASSERT_TRUE(test::pumpUntil([&] { return app.window().bounds.getWidth() == width; })) << name;

        const auto expected = expectedArea(design, clientArea(app));
        EXPECT_TRUE(test::pumpUntil([&] { return isNear(drawnArea(app), expected); }))
            << name << ": " << drawnArea(app).toString() << " and not " << expected.toString();
        app.screenshot("window-" + name);
    }

    const double zoom = fittingZoom(clientArea(app));
    EXPECT_EQ(app.quit(), 0);
    EXPECT_NEAR(savedZoom(), zoom, kZoomPrecision);

    app.start();
    const auto client = clientArea(app);
    EXPECT_NEAR(client.getWidth(), 960 * zoom, 1.0);
    EXPECT_NEAR(client.getHeight(), 700 * zoom, 1.0);
    EXPECT_TRUE(isNear(drawnArea(app), expectedArea(design, client)));

    // The corner, dragged sideways, takes the height along.
    const auto corner = client.getBottomRight() - juce::Point(3, 3);
    app.dragOnScreen(corner, corner + juce::Point(150, 0));
    const auto fillsTheDraggedWindow = [&]
    {
        const auto now = clientArea(app);
        return now.getWidth() > client.getWidth() + 100 && isNear(drawnArea(app), expectedArea(design, now));
    };
    EXPECT_TRUE(test::pumpUntil(fillsTheDraggedWindow)) << clientArea(app).toString();
    EXPECT_NEAR(clientArea(app).getWidth() / static_cast<double>(clientArea(app).getHeight()), 960.0 / 700.0, 0.01);
    app.screenshot("window-dragged");
    EXPECT_EQ(app.quit(), 0);
}

/** A screen too small for the window at 200%, which is 1920 x 1424 without its frame. */
class WindowOnASmallScreen : public testing::Test
{
protected:
    static constexpr juce::Point<int> kScreen{1920, 1200};
    static constexpr int kZoomRow = 140;      // "interface zoom" in the settings pop-up
    static constexpr int k100 = 3, k200 = 13; // in its menu
    const juce::Point<int> kSettingsButton{146, 681};

    /** The window, frame and all, lies on the screen and reaches across it one way or the other. The window manager
        tells the size of its frame only once the window is on the screen, and the window may take a moment to fit. */
    static void expectLargestThatFits(const test::RunningApp& app)
    {
        const auto fits = [&]
        {
            const auto frame = app.window().frame;
            return test::screen::area().contains(frame) &&
                   (frame.getWidth() >= kScreen.x - 1 || frame.getHeight() >= kScreen.y - 1);
        };
        EXPECT_TRUE(test::pumpUntil(fits)) << app.window().frame.toString();
    }

    /** What the content draws at 100%, seen in a first run. */
    juce::Rectangle<int> measureDesign()
    {
        app.start();
        const auto design = drawnArea(app);
        EXPECT_EQ(app.quit(), 0);
        return design;
    }

    /** The content fills the window at the zoom that fits, in its middle. */
    void expectContentFills(juce::Rectangle<int> design) const
    {
        const auto client = clientArea(app);
        const auto expected = expectedArea(design, client);
        EXPECT_TRUE(test::pumpUntil([&] { return isNear(drawnArea(app), expected); }))
            << drawnArea(app).toString() << " and not " << expected.toString() << " in " << client.toString();
    }

    void chooseZoom(int item)
    {
        app.click(kSettingsButton);
        app.click({200, kZoomRow});
        app.chooseFromMenu(item);
        app.press("Escape");
    }

    test::RunningApp app{kScreen};
};

TEST_F(WindowOnASmallScreen, ASavedZoomThatDoesNotFitOpensAtTheLargestThatFitsAndIsKeptForALargerScreen)
{
    const auto design = measureDesign();

    // Where a window at 200% stood on a larger screen.
    const auto properties = zor::configFolderLocation().getChildFile("Quarvo.settings");
    ASSERT_TRUE(properties.create());
    ASSERT_TRUE(properties.replaceWithText(R"(<PROPERTIES><VALUE name="windowX" val="481"/>
                                              <VALUE name="windowY" val="258"/></PROPERTIES>)"));
    test::Instrument().settings().set(Setting::zoomFactor, 2.0);

    app.start();
    expectLargestThatFits(app);
    expectContentFills(design);
    app.screenshot("small-screen-saved-200");
    EXPECT_EQ(app.quit(), 0);
    EXPECT_EQ(savedZoom(), 2.0);
}

TEST_F(WindowOnASmallScreen, ZoomChosenFromTheSettingsIsShownAtTheLargestThatFitsAndTheTitleBarStaysOnScreen)
{
    app.start();
    const auto atFirst = app.window().frame;
    chooseZoom(k200);
    ASSERT_TRUE(test::pumpUntil([&] { return app.window().frame.getHeight() > atFirst.getHeight(); }));
    expectLargestThatFits(app);
    app.screenshot("small-screen-chose-200");

    chooseZoom(k100);
    ASSERT_TRUE(test::pumpUntil([&] { return app.window().frame.withZeroOrigin() == atFirst.withZeroOrigin(); }));
    EXPECT_TRUE(test::screen::area().contains(app.window().frame)) << app.window().frame.toString();
    EXPECT_EQ(app.quit(), 0);
    EXPECT_EQ(savedZoom(), 1.0);
}

TEST_F(WindowOnASmallScreen, AQuitSavesTheZoomThatIsShownAndTheNextStartFitsTheScreen)
{
    const auto design = measureDesign();
    const std::pair<const char*, std::function<void(const test::screen::Window&)>> cases[] = {
        {"full screen",
         [](const auto& window) { test::screen::setState(window, test::screen::State::fullScreen, true); }},
        {"1200 x 500",
         [&](const auto& window) {
             app.xdotool({"windowsize", juce::String(window.id), "1200", "500"});
         }},
    };
    for (const auto& [name, resize] : cases)
    {
        app.start();
        const auto before = app.window();
        resize(before);
        ASSERT_TRUE(test::pumpUntil([&] { return app.window().bounds != before.bounds; })) << name;
        expectContentFills(design);
        const double shown = fittingZoom(clientArea(app));
        EXPECT_EQ(app.quit(), 0);
        EXPECT_NEAR(savedZoom(), shown, kZoomPrecision) << name;

        // Full screen, the window had no frame; the next start gives it one, and so it may have to be smaller.
        app.start();
        EXPECT_TRUE(test::screen::area().contains(app.window().frame)) << name << ": " << app.window().frame.toString();
        if (const double zoom = fittingZoom(clientArea(app)); zoom < shown - kZoomPrecision)
            expectLargestThatFits(app);
        else
            EXPECT_NEAR(zoom, shown, kZoomPrecision) << name;
        expectContentFills(design);
        EXPECT_EQ(app.quit(), 0);
        EXPECT_NEAR(savedZoom(), shown, kZoomPrecision) << name << ", kept for a larger screen";
    }
}

TEST_F(WindowOnASmallScreen, TheWindowManagersMaximiseFillsTheScreenAndARestoreBringsTheSizeBack)
{
    const auto design = measureDesign();
    app.start();
    const auto before = app.window();

    test::screen::setState(before, test::screen::State::maximised, true);
    ASSERT_TRUE(test::pumpUntil([&] { return app.window().frame == test::screen::area(); }))
        << app.window().frame.toString();
    expectContentFills(design);
    app.screenshot("small-screen-maximised");

    test::screen::setState(app.window(), test::screen::State::maximised, false);
    ASSERT_TRUE(test::pumpUntil([&] { return app.window().bounds == before.bounds; }))
        << app.window().bounds.toString();
    expectContentFills(design);
    EXPECT_EQ(app.quit(), 0);
}
} // namespace
