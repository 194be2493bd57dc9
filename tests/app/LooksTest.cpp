#include "app/rig/RunningApp.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
constexpr juce::Point kProductLogo{90, 33};
const juce::Rectangle kAroundMakerLogo{845, 18, 90, 33};
const juce::Rectangle kWelcomeLinks{276, 352, 150, 120};

/** How many pixels of the two pictures differ plainly in brightness. */
int countDifferences(const juce::Image& a, const juce::Image& b)
{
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
} // namespace
