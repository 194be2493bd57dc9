#include "app/rig/RunningApp.h"
#include "params/ModelManager.h"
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

/** Where the content of the design size draws `designArea`, at the largest zoom that fits `client`, centred. */
juce::Rectangle<int> expectedArea(juce::Rectangle<int> designArea, juce::Point<int> client, float zoom)
{
    const auto margin = [&](int length, int design) { return std::floor((length - design * zoom) / 2.0f); };
    return (designArea.toFloat() * zoom).translated(margin(client.x, 960), margin(client.y, 700)).toNearestInt();
}

float fittingZoom(juce::Point<int> client)
{
    return std::min(client.x / 960.0f, (client.y + 1) / 700.0f);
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

        const auto client = clientArea(app);
        const juce::Point size(client.getWidth(), client.getHeight());
        const auto expected = expectedArea(design, size, fittingZoom(size));
        EXPECT_TRUE(test::pumpUntil([&] { return isNear(drawnArea(app), expected); }))
            << name << ": " << drawnArea(app).toString() << " and not " << expected.toString();
        app.screenshot("window-" + name);
    }

    const auto last = clientArea(app);
    const float zoom = fittingZoom({last.getWidth(), last.getHeight()});
    EXPECT_EQ(app.quit(), 0);
    EXPECT_NEAR(test::Instrument().settings().getDouble(Setting::zoomFactor), zoom, 1e-4);

    app.start();
    const auto client = clientArea(app);
    EXPECT_EQ(client.getWidth(), static_cast<int>(960 * zoom + 0.001f));
    EXPECT_EQ(client.getHeight(), static_cast<int>(700 * zoom + 0.001f));
    EXPECT_TRUE(isNear(drawnArea(app), expectedArea(design, {client.getWidth(), client.getHeight()}, zoom)));

    // The corner, dragged sideways, takes the height along.
    const auto corner = client.getBottomRight() - juce::Point(3, 3);
    app.dragOnScreen(corner, corner + juce::Point(150, 0));
    const auto fillsTheDraggedWindow = [&]
    {
        const auto now = clientArea(app);
        return now.getWidth() > client.getWidth() + 100 &&
               isNear(drawnArea(app), expectedArea(design, {now.getWidth(), now.getHeight()}, now.getWidth() / 960.0f));
    };
    EXPECT_TRUE(test::pumpUntil(fillsTheDraggedWindow)) << clientArea(app).toString();
    EXPECT_NEAR(clientArea(app).getWidth() / static_cast<double>(clientArea(app).getHeight()), 960.0 / 700.0, 0.01);
    app.screenshot("window-dragged");
    EXPECT_EQ(app.quit(), 0);
}
} // namespace
