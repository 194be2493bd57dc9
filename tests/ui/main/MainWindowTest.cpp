/*
 * Drives the main window, the settings window, the options menu and the whole editor shell by
 * commands and mouse, then compares what shows with the stored settings and parameters. Both
 * suites are the same fixture under two names. A test builds its component from the fixture's
 * editor or processor, acts on it and checks both sides. What a menu choice changes may arrive
 * only through the message loop, so such tests pump messages until the change is there.
 */
#include "ui/main/MainWindow.h"

#include "app/AudioProcessorEditor.h"
#include "support/EditorFixture.h"
#include "ui/controls/Commands.h"
#include "ui/main/WelcomePanel.h"
#include "ui/main/foot/SettingsWindow.h"
#include "ui/presets/PresetBrowserDialog.h"
#include "ui/presets/SaveAsDialog.h"

namespace
{
using test::findChild;
using MainWindow = test::EditorFixture;
using EditorShell = test::EditorFixture;

/** A letter for each overlay, from the bottom up: browser, save-as dialog, welcome panel. */
std::string overlaysOf(juce::Component& window)
{
    std::string letters;
    // The children come from back to front, so "BW" means that the welcome panel lies over the
    // browser. Children of other kinds add no letter.
    for (auto* child : window.getChildren())
        letters += dynamic_cast<ZOR_PresetBrowserDialog*>(child) != nullptr ? "B"
                   : dynamic_cast<ZOR_SaveAsDialog*>(child) != nullptr      ? "S"
                   : dynamic_cast<TSWelcomePanel*>(child) != nullptr        ? "W"
                                                                            : "";
    return letters;
}

TEST_F(MainWindow, OverlaysFollowTheCommandsAndTwoBrowsersNeverStack)
{
    using namespace zor::command;
    TSMainWindow face(editor);
    show(face);

    // Each pair is a command and the overlays that must stand after it, and the state carries over
    // from step to step. Showing the browser again closes it (steps 1 and 2), but not while the
    // welcome panel lies over it (step 5). The save-as dialog takes the browser's place (step 9),
    // and an unknown command changes nothing (step 12).
    const std::pair<const char*, const char*> steps[] = {
        {kHidePanel, ""},          {kShowPresetBrowser, "B"}, {kShowPresetBrowser, ""},
        {kShowPresetBrowser, "B"}, {kShowWelcomePanel, "BW"}, {kShowPresetBrowser, "BW"},
        {kHidePanel, "B"},         {kShowPresetBrowser, ""},  {kShowPresetBrowser, "B"},
        {kShowSaveAsDialog, "S"},  {kShowSaveAsDialog, "S"},  {kHidePresetBrowser, "S"},
        {"no such command", "S"},  {kHidePanel, ""}};
    for (int step = 0; const auto& [command, overlays] : steps)
    {
        face.actionListenerCallback(command);
        // Stops at the first wrong step, as the later ones build on the state it leaves.
        ASSERT_EQ(overlaysOf(face), overlays) << "step " << step << ": " << command;
        ++step;
    }
}

TEST_F(MainWindow, EachSettingsSwitchFlipsItsOwnSetting)
{
    TSSettingsWindow settings(editor);
    show(settings);
    instrument.settings().set(Setting::vmoxSecondMode, true);

    const std::pair<const char*, Setting> switches[] = {
        {"reset phase on new note", Setting::resetPhase},
        {"velocity on new note", Setting::velocity},
        {"FL Studio seq. mode", Setting::flMode},
        {"blue volume attack on sampler", Setting::bypassSamplerEnvelope},
        {"reset ADSR level on new notes", Setting::resetEnvelopeToZero},
        {"filter DC fix", Setting::filterDcFix},
        {"x-fade to sample start", Setting::crossfadeToSampleStart},
        {"preview samples", Setting::samplePreview},
        {"classic sample menu", Setting::classicSampleMenu},
        {"copy imported samples", Setting::copyImportedSamples},
        {"v-mox glide", Setting::vmoxGlide},
        {"lock v-mox to synth", Setting::vmoxLockToSynth},
        {"optimise v-mox phase", Setting::vmoxOptimisePhase},
        {"allow v-mox +c3", Setting::vmoxAboveC3}};
    for (const auto& [label, setting] : switches)
    {
        auto& row = findChild<zor::SettingsRow>(settings, label);
        const bool before = instrument.settings().getBool(setting);
        mouse.click(row);
        EXPECT_NE(instrument.settings().getBool(setting), before) << label;

        // This row shows the opposite of what is stored: with the bypass off before the click, the
        // click stores true and the row goes from on to off, which equals the old stored value.
        const bool isInverted = setting == Setting::bypassSamplerEnvelope;
        EXPECT_EQ(row.isOn(), isInverted ? before : !before) << label;
    }
}

TEST_F(MainWindow, ASettingsRowIgnoresClicksWhileFadedOrWhenReleasedElsewhere)
{
    TSSettingsWindow settings(editor);
    show(settings);
    auto& mode = findChild<zor::SettingsRow>(settings, "FL Studio seq. mode");
    auto& shift = findChild<zor::SettingsRow>(settings, "FL Studio octave shift");

    // Pressed on the row but let go 100 pixels lower, so the mode stays off and the row for the
    // octave shift stays faded.
    mouse.drag(mode, {}, {0, 100});
    mouse.click(shift);
    // An open menu would be the modal component, so null means that the click on the faded row
    // opened none.
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ(shift.valueText(), "-3 oct");

    mouse.click(mode);
    mouse.click(shift);
    chooseMenuItem(0);
    EXPECT_TRUE(test::pumpUntil([&] { return shift.valueText() == "+2 oct"; }));
    EXPECT_EQ(instrument.engine().getFlOctaveShift(), 2);
}

TEST_F(MainWindow, TheOptionsMenuResetsTheLevelsAndNothingElse)
{
    const std::set levels{
        Param::mixerSamplerLevel,  Param::mixerSynthLevel,  Param::mixerVmoxLevel,   Param::distortionOutput,
        Param::outputLevel,        Param::compressorOutput, Param::limiterThreshold, Param::samplerLimiterThreshold,
        Param::compressorThreshold};
    // What each parameter must hold after the reset: the levels their defaults, the others the
    // value they have now. The levels are first moved to 0.123, so that the reset has something to
    // undo.
    std::map<Param, float> expected;
    for (auto* any : instrument.processor->getParameters())
    {
        auto& each = dynamic_cast<ZOR_Parameter&>(*any);
        const auto index = each.info.index;
        if (levels.contains(index))
            instrument.set(index, 0.123f);
        expected[index] = levels.contains(index) ? each.getDefaultValue() : each.getValue();
    }

    TSTopBar bar(editor);
    show(bar);
    mouse.click(findChild(bar, "Menu"));
    chooseMenuItem(4);

    // The output level starts at 0.123, so this wait cannot end before the reset has reached it.
    ASSERT_TRUE(test::pumpUntil([&] { return parameter(Param::outputLevel).getValue() > 0.2f; }));
    for (const auto& [index, value] : expected)
        EXPECT_FLOAT_EQ(parameter(index).getValue(), value) << parameter(index).info.id;
}

TEST_F(EditorShell, StartsAtTheStoredZoomWithinItsLimitsAndKeepsItThroughASizeBeyondThem)
{
    // The stored zoom and the size it must give, from 960 by 700 at a zoom of 1. Fractions of a
    // pixel are cut: 0.7777 gives 746.59 by 544.39, so 746 by 544. Zero and -3 are held at 0.5,
    // and 50 at 2.
    const std::tuple<double, int, int> zooms[] = {
        {0.7, 672, 490}, {0.7777, 746, 544}, {0.0, 480, 350}, {-3.0, 480, 350}, {50.0, 1920, 1400}};
    for (const auto& [stored, width, height] : zooms)
    {
        SCOPED_TRACE(stored);
        instrument.settings().set(Setting::zoomFactor, stored);
        TesmoAudioProcessorEditor shell(*instrument.processor);

        EXPECT_EQ(shell.getLocalBounds().toString(), juce::Rectangle(width, height).toString());
        // The zoom itself must not be worked back from the cut size: 746 / 960 would give 0.77708
        // and not 0.7777.
        EXPECT_NEAR(shell.getZoomFactor(), std::clamp(stored, 0.5, 2.0), 1.0e-6);
        EXPECT_TRUE(shell.getPopupParent()->getBoundsInParent().contains(shell.getLocalBounds()));
    }

    // As the window is when the system tears it down.
    instrument.settings().set(Setting::zoomFactor, 1.5);
    TesmoAudioProcessorEditor shell(*instrument.processor);
    // Far below the smallest size. A zoom taken from this size would end at the lower limit of 0.5
    // and lose the 1.5.
    shell.setSize(1, 1);
    EXPECT_FLOAT_EQ(shell.getZoomFactor(), 1.5f);
}

TEST_F(EditorShell, TheHelpLineFollowsThePointerUnlessTheTipsAreOff)
{
    TesmoAudioProcessorEditor shell(*instrument.processor);
    show(shell);
    auto& line = findChild<juce::Label>(shell, "help line");
    auto& glide = findChild<juce::Button>(shell, "glide");

    mouse.moveTo(glide);
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.getText(), "Glide settings for slide notes, mod wheel etc");
    mouse.moveTo(shell, {{480, 350}});
    EXPECT_FALSE(line.isVisible());

    mouse.click(findChild<juce::Button>(shell, "?"));
    chooseMenuItem(5);
    // The choice takes effect through the message loop, so the pointer may move back only once the
    // setting is off.
    ASSERT_TRUE(test::pumpUntil([&] { return !instrument.settings().getBool(Setting::helpTips); }));
    mouse.moveTo(glide);
    EXPECT_FALSE(line.isVisible());
}
} // namespace
