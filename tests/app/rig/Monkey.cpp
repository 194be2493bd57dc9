#include "app/rig/Monkey.h"

#include "platform/Product.h"
#include "support/Sandbox.h"

namespace test
{
namespace
{
constexpr const char* kNoteKeys[] = {"s", "f", "h", "j", "l"};
constexpr const char* kOtherKeys[] = {"Escape", "Return", "Up", "Down", "Left", "Right", "Tab", "a", "v", "b", "space"};

// The ways to other pages and panels, which are too small to be found by chance often enough.
// clang-format off
constexpr juce::Point<int> kDoors[] = {
    {235, 100}, {415, 100},                                  // the synth and v-mox tabs
    {300, 35}, {300, 35}, {511, 35}, {555, 37}, {603, 37},
    {660, 37},                                               // the top bar
    {530, 400}, {760, 400},                                  // distortion and compressor
    {66, 681}, {146, 681}, {911, 681}, {30, -12}};           // glide, settings, help and options
constexpr juce::Point<int> kDoorsOfSamplerPage[] = {
    {130, 150}, {130, 150}, {130, 150},                      // the browser
    {235, 150}, {340, 150}, {405, 150}};                     // pencil, loop and stretch
// clang-format on

constexpr juce::Point kNextPreset{446, 40}, kSamplerTab{325, 100}, kBesideEveryPanel{8, 400};
const juce::Rectangle kDeleteSampleButton{240, 327, 140, 40}, kAroundSampleBrowser{60, 140, 390, 400};

/** The menu of a preset's row is the only one with no more than two entries. */
constexpr int kDeleteMenuMostHeight = 70;

/** The program may be this far behind the monkey. */
constexpr int kLagActions = 10;

std::optional<screen::Window> topMenuOrDialog()
{
    auto windows = screen::windows();
    std::erase_if(windows, [](const auto& window)
                  { return window.title == "tooltip" || (window.isPopUp && window.title != "menu"); });
    return windows.size() > 1 && windows.back().title != zor::kProductName ? std::optional(windows.back())
                                                                           : std::nullopt;
}

void writeCommand(const juce::String& name, const juce::String& script)
{
    const auto file = scratchFile("bin/" + name);
    file.replaceWithText("#!/bin/sh\nPATH=/usr/bin\n" + script + "\n", false, false, "\n");
    file.setExecutePermission(true);
}
} // namespace

Monkey::Monkey(RunningApp& target, const juce::File& choices, juce::int64 seed) : app(target), random(seed)
{
    // The framework leaves its file choosers to zenity, when `which` finds that.
    writeCommand("which", "test $1 = zenity");
    writeCommand("zenity", "choices=" + choices.getFullPathName().quoted() + R"(
        case "$*" in
            *--directory*) mktemp -d -p "$choices" ;;
            *--save*) echo "$choices/saved" ;;
            *) find "$choices" -maxdepth 1 -type f | shuf -n 1 ;;
        esac)");
}

void Monkey::act()
{
    ++actions;
    if (const auto window = topMenuOrDialog())
        useMenuOrDialog(*window);
    else
        useMainWindow();
}

void Monkey::useMainWindow()
{
    switch (random.nextInt(18))
    {
        case 0: return app.keyDown(anyOf(kNoteKeys));
        case 1: return app.keyUp(anyOf(kNoteKeys));
        case 2:
        case 3: return app.press(anyOf(kOtherKeys));
        case 4: return app.click(kNextPreset);
        case 5: return app.click(kBesideEveryPanel);
        case 6:
        case 7: return app.click(anyOf(kDoors));
        case 8: return visitSamplerPage();
        case 9: return app.doubleClick(anywhere());
        case 10: return app.click(anywhere(), random.nextInt({3, 6})); // the right button and the wheel
        case 11:
        case 12:
        case 13:
        {
            const auto start = anywhere();
            return app.drag(start, start.translated(random.nextInt({-90, 90}), random.nextInt({-90, 90})));
        }
        default: return app.click(anywhere());
    }
}

/** A click outside the browser closes it, so the monkey stays near for a while. */
void Monkey::visitSamplerPage()
{
    app.click(kSamplerTab);
    app.click(anyOf(kDoorsOfSamplerPage));
    for (int clicks = random.nextInt(kLagActions); clicks > 0 && !topMenuOrDialog(); --clicks)
        app.click(anywhereIn(kAroundSampleBrowser), anyOf(std::array{1, 1, 1, 3, 5}));
}

void Monkey::useMenuOrDialog(const screen::Window& window)
{
    const auto& area = window.bounds;
    if (window.isPopUp && area.getHeight() <= kDeleteMenuMostHeight)
        noteDeleteCommand();

    if (random.nextBool())
        return app.xdotool({"mousemove", juce::String(area.getX() + random.nextInt(area.getWidth())),
                            juce::String(area.getY() + random.nextInt(area.getHeight())), "click", "1"});

    if (!window.isPopUp)
        app.xdotool({"windowfocus", juce::String(window.id)});
    app.press(anyOf(std::array{"Escape", "Return", "Down", "a"}));
}

void Monkey::letGo()
{
    for (const auto* key : kNoteKeys)
        app.keyUp(key);

    // Closing one may bring up another, such as the news that an import has ended.
    for (int calm = 0, tries = 0; calm < kLagActions && tries < 100; ++tries)
    {
        const auto window = topMenuOrDialog();
        calm = window ? 0 : calm + 1;
        if (window && !window->isPopUp)
            app.xdotool({"windowfocus", juce::String(window->id)});
        app.press("Escape");
        app.sound.listen(0.1);
    }
}

void Monkey::noteDeleteCommand()
{
    deleteCommandCountsUntil = actions + kLagActions;
}

/** Half of the time in the left half, where most of the controls are. Never on the resize corner. */
juce::Point<int> Monkey::anywhere()
{
    return anywhereIn({random.nextBool() ? 460 : 930, 695});
}

juce::Point<int> Monkey::anywhereIn(juce::Rectangle<int> area)
{
    const auto position =
        area.getPosition().translated(random.nextInt(area.getWidth()), random.nextInt(area.getHeight()));
    if (kDeleteSampleButton.contains(position))
        noteDeleteCommand();
    return position;
}
} // namespace test
