/*
 * Opens a text field's menu, the file chooser and a message box at zoom 1 and at zoom 2, and
 * expects each to be twice as large the second time. openEachAtZoom does one whole run of the
 * program, from writing the zoom setting to quitting, and hands back the sizes. A further test
 * compares the menu from a control click with the one from a right click.
 */
#include "app/rig/RunningApp.h"
#include "params/ModelManager.h"
#include "presets/PresetFiles.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kRightButton = 3;
// Written for zoom 1 and passed unchanged at zoom 2 as well.
constexpr juce::Point kSave{555, 37}, kNameField{310, 84}, kPresetName{300, 35}, kFirstChip{185, 65};
const juce::Rectangle kPanel{161, 52, 298, 300};

/** The size of each window that opens over the main window, as the screen shows it. */
struct PopUps
{
    juce::Rectangle<int> fieldMenu, chooser, box;
};

juce::Rectangle<int> waitForMenu()
{
    std::optional<juce::Rectangle<int>> menu;
    const auto found = [&]
    {
        // The origin is dropped because only the size is compared; of several menus the last one
        // listed counts.
        for (const auto& window : test::screen::windows())
            if (window.title == "menu")
                menu = window.bounds.withZeroOrigin();
        return menu.has_value();
    };
    EXPECT_TRUE(test::pumpUntil(found)) << "no menu";
    // A missing menu has already failed the test above, which goes on with an empty rectangle.
    return menu.value_or(juce::Rectangle<int>());
}

void closeMenu(const test::RunningApp& app)
{
    app.press("Escape");
    // Waits until the menu has gone, or the next waitForMenu could find this one instead of a new
    // one.
    EXPECT_TRUE(test::pumpUntil([] { return !test::RunningApp::showsMenu(); }));
}

PopUps openEachAtZoom(double zoom)
{
    test::Instrument().settings().set(Setting::zoomFactor, zoom);
    test::RunningApp app;
    app.writeStartPreset(); // for the bank to export
    app.start();
    // Shows that the zoom has taken effect, 1920 pixels wide at zoom 2, before any size is
    // measured.
    EXPECT_NEAR(app.window().bounds.getWidth(), 960 * zoom, 1.0);

    PopUps seen;
    app.expectChange(kPanel, [&] { app.click(kSave); });
    app.click(kNameField, kRightButton);
    seen.fieldMenu = waitForMenu();
    app.screenshot("field-menu-at-" + juce::String(zoom));
    closeMenu(app);
    app.expectChange(kPanel, [&] { app.press("Escape"); });

    app.expectChange(kPanel, [&] { app.click(kPresetName); });
    app.click(kFirstChip, kRightButton);
    app.chooseFromMenu(0); // "Export"
    seen.chooser = test::RunningApp::waitForWindow("Choose where to export the pack...").bounds.withZeroOrigin();
    app.screenshot("chooser-at-" + juce::String(zoom));
    app.answer("Choose where to export the pack...");

    const juce::String exported = " \"My Subs\" Pack Exported!";
    seen.box = test::RunningApp::waitForWindow(exported).bounds.withZeroOrigin();
    app.screenshot("box-at-" + juce::String(zoom));
    app.answer(exported);
    EXPECT_EQ(app.quit(), 0);
    return seen;
}

TEST(PopUpZoom, TheFieldMenuTheChooserAndTheBoxesOpenAtTheWindowsZoom)
{
    const auto atOne = openEachAtZoom(1.0);

    const auto atTwo = openEachAtZoom(2.0);
    const auto expectTwice = [](const char* name, juce::Rectangle<int> one, juce::Rectangle<int> two)
    {
        // Two pixels either way are left for rounding: a width of 151 at zoom 1 may come out as
        // 300 to 304.
        EXPECT_NEAR(two.getWidth(), 2 * one.getWidth(), 2) << name << ": " << one.toString() << ", " << two.toString();
        EXPECT_NEAR(two.getHeight(), 2 * one.getHeight(), 2)
            << name << ": " << one.toString() << ", " << two.toString();
    };
    expectTwice("field menu", atOne.fieldMenu, atTwo.fieldMenu);
    expectTwice("chooser", atOne.chooser, atTwo.chooser);
    expectTwice("box", atOne.box, atTwo.box);
}
TEST(PopUpZoom, AControlClickInATextFieldOpensItsMenuAndLeavesTheTextAsItWas)
{
    test::RunningApp app;
    app.writeStartPreset();
    app.start();
    app.expectChange(kPanel, [&] { app.click(kSave); });
    app.click(kNameField, kRightButton);
    // The right click's menu is the measure for the control click below.
    const auto menu = waitForMenu();
    closeMenu(app);

    app.keyDown("ctrl");
    app.click(kNameField);
    app.keyUp("ctrl");
    // Both rectangles start at the origin, so equal text means equal width and height to the
    // pixel; the items themselves are not compared.
    EXPECT_EQ(waitForMenu().toString(), menu.toString());
    closeMenu(app);

    // The name is still all chosen, as the dialog opened: a click that moved the caret would have let it be.
    app.type("Low");
    app.press("Return");
    // Had any of the old name stayed in the field, the preset would be saved under another name
    // and this wait would run out.
    EXPECT_TRUE(test::pumpUntil([] { return zor::presetFile("Low", zor::kDefaultBank).existsAsFile(); }));
    EXPECT_EQ(app.quit(), 0);
}
} // namespace
