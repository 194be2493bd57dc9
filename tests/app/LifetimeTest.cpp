/*
 * Starts the program as a user would and checks what a restart keeps, how it ends, and what it
 * reports when sound, links or files fail it. What one run leaves on disk is what the next start()
 * in that test finds, so settings are written before start() and saved state is read after quit().
 * The program is another process, so the tests wait for its windows, pixels, sound or terminal
 * text instead of calling into it.
 */
#include "analysis/Notes.h"
#include "app/rig/RunningApp.h"
#include "platform/DataLocation.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
const juce::Rectangle<int> kPopUpArea{100, 120, 300, 540};
const juce::Rectangle<int> kOctaveValue{56, 410, 50, 20};

constexpr int kNoteOfKeyJ = 33;
// In semitones. Note 33 is 55 Hz, so with the tuning raised the key sounds note 57, which is 220
// Hz.
constexpr int kTuningRange = 24;

void raiseTheTuningTwoOctaves(test::RunningApp& app)
{
    app.expectChange(kPopUpArea, [&] { app.click({66, 681}); });
    app.drag({110, 451}, {400, 451}); // global tuning, all the way up
    // Waits until the pop-up is gone, so that the next key or click reaches the window below it.
    app.expectChange(kPopUpArea, [&] { app.press("Escape"); });
}

bool hearsTheRaisedTuning(test::RunningApp& app)
{
    app.keyDown("j");
    // Kept in a variable so that the key is released whatever was heard; otherwise the note would
    // sound on.
    const bool heard = app.sound.hearsPitch(zor::noteToFrequency(kNoteOfKeyJ + kTuningRange));
    app.keyUp("j");
    return heard;
}

TEST(Lifetime, SoundPositionSettingsAndZoomSurviveARestart)
{
    test::RunningApp app;
    app.writeStartPreset();
    app.start();
    raiseTheTuningTwoOctaves(app);

    app.expectChange(kPopUpArea, [&] { app.click({146, 681}); });
    app.click({200, 226}); // "velocity on new note"
    app.click({200, 140}); // "interface zoom"
    app.chooseFromMenu(5); // 120%
    // 1152 is 1.2 * 960, the width at 100%.
    ASSERT_TRUE(test::pumpUntil([&] { return app.window().bounds.getWidth() == 1152; }));
    app.screenshot("zoomed");

    const auto before = app.window();
    app.xdotool({"windowmove", juce::String(before.id), "130", "170"});
    ASSERT_TRUE(test::pumpUntil([&] { return app.window().bounds != before.bounds; }));
    // Read back rather than assumed, as the window manager may put the window elsewhere than at
    // 130, 170.
    const auto bounds = app.window().bounds;
    EXPECT_EQ(app.quit(), 0) << "with the settings pop-up still open";

    app.start();
    EXPECT_EQ(app.window().bounds.toString(), bounds.toString());
    EXPECT_TRUE(hearsTheRaisedTuning(app));
    EXPECT_EQ(app.quit(), 0);
    // Comes after the program has quit, as this instrument starts from the state that the program
    // saved.
    EXPECT_TRUE(test::Instrument().engine().isVelocityEnabled());
}

TEST(Lifetime, ATerminateSignalClosesInGoodOrderAndKeepsTheSound)
{
    test::RunningApp app;
    app.writeStartPreset();
    app.start();
    raiseTheTuningTwoOctaves(app);

    // The signal is another way out than quit(), and the tuning heard after the next start shows
    // that the state was still written.
    ASSERT_EQ(::kill(app.getProcessId(), SIGTERM), 0);
    ASSERT_TRUE(test::pumpUntil([&] { return !app.isRunning(); }));

    app.start();
    EXPECT_TRUE(hearsTheRaisedTuning(app));
    EXPECT_EQ(app.quit(), 0);
}

TEST(Lifetime, OpensOnScreenWithoutSoundAndQuitsWithTheDeviceDialogOpen)
{
    test::RunningApp app;
    const auto properties = zor::configFolderLocation().getChildFile("Quarvo.settings");
    properties.create();
    // 9000 lies far beyond the 2048 pixels allowed below, so the program has to bring the window
    // back wholly into view.
    properties.replaceWithText(R"(<PROPERTIES><VALUE name="windowX" val="9000"/><VALUE name="windowY" val="20"/>
                                  <VALUE name="filterState" val="99999999999.AAAA"/></PROPERTIES>)");

    app.startWithoutSound();
    EXPECT_TRUE(juce::Rectangle(2048, 1536).contains(app.window().bounds));
    for (const auto* says : {"no audio device could be opened", "sound server", "Options > Audio & Midi Settings"})
        EXPECT_TRUE(app.terminal().contains(says)) << app.terminal();
    // The key has no device to sound on; the program must outlive it, as the dialog and quit()
    // confirm.
    app.press("j");

    app.chooseFromOptionsMenu(0);
    app.waitForWindow("Audio/MIDI Settings");
    EXPECT_EQ(app.quit(), 0);
}

TEST(Lifetime, AStateFileBringsTheSoundBackAndAnyOtherFileIsRefused)
{
    constexpr int kReset = 1, kSaveState = 2, kLoadState = 3;
    test::RunningApp app;
    app.writeStartPreset();
    app.start();
    app.expectChange(kOctaveValue, [&] { app.drag({66, 420}, {66, 10}); }); // two octaves up

    const auto file = test::scratchFile("state");
    app.chooseFromOptionsMenu(kSaveState);
    app.answer("Save current state", file.getFullPathName());
    ASSERT_TRUE(test::pumpUntil([&] { return file.existsAsFile(); }));

    app.waitForFocus();
    // The octave is seen to change back before the file is loaded, so the pitch heard below comes
    // from the file: 220 Hz, against 55 Hz without the two octaves.
    app.expectChange(kOctaveValue, [&] { app.chooseFromOptionsMenu(kReset); });
    app.chooseFromOptionsMenu(kLoadState);
    app.answer("Load a saved state", {}); // it offers the last file
    app.waitForFocus();
    app.keyDown("j");
    EXPECT_TRUE(app.sound.hearsPitch(zor::noteToFrequency(33 + 24)));
    app.keyUp("j");

    // The chooser offers this same file again, now with contents that are no state.
    file.replaceWithText("no state");
    app.chooseFromOptionsMenu(kLoadState);
    app.answer("Load a saved state", {});
    app.waitForWindow("Error whilst loading");
}

TEST(Lifetime, AClosedMenuOrChooserLeavesNoImageBehind)
{
    // Nothing sounds and the pointer rests, so nothing else would repaint the window.
    test::RunningApp app;
    app.start();
    // Yellow stands for two things below: the wordmark, which has to come back once the menu is
    // gone, and the chooser's buttons, which have to vanish from the effects.
    const auto showsYellowIn = [&](juce::Rectangle<int> area)
    { return test::screen::countPixels(app.look(area), juce::Colour(0xfffcc400)) > 0; };
    const juce::Rectangle<int> wordmark{42, 21, 98, 24}, dimmedEffects{500, 370, 420, 290};

    app.chooseFromOptionsMenu(3);
    const auto chooser = app.waitForWindow("Load a saved state");
    EXPECT_TRUE(test::pumpUntil([&] { return showsYellowIn(wordmark); })) << "the menu lay over it";

    // Where a new window goes is the window manager's to say, and a user may move it anywhere: here it goes to the
    // middle of the program's window, which puts its buttons over the effects.
    const auto middle = chooser.bounds.withCentre(app.window().bounds.getCentre()).getPosition();
    app.xdotool({"windowmove", juce::String(chooser.id), juce::String(middle.x), juce::String(middle.y)});
    // Without this the last check would pass even if the chooser had never covered the effects.
    // The focus is awaited next, as Escape goes to the focused window.
    ASSERT_TRUE(test::pumpUntil([&] { return showsYellowIn(dimmedEffects); })) << "the chooser's buttons lie there";
    ASSERT_TRUE(test::pumpUntil([&] { return test::screen::focusedWindow() == chooser.id; }));
    app.press("Escape");
    EXPECT_TRUE(test::pumpUntil([&] { return !showsYellowIn(dimmedEffects); }));
}

TEST(Lifetime, DrawsThroughOpenGlWhereThatIsUsable)
{
    test::RunningApp app;
    // Mesa then renders in software, so the test needs no graphics card.
    app.start({"LIBGL_ALWAYS_SOFTWARE=1"});
    app.expectChange(kPopUpArea, [&] { app.click({146, 681}); });
    EXPECT_EQ(app.quit(), 0);
}

TEST(Lifetime, LinksOpenPagesOfTheGuideThatExist)
{
    test::RunningApp app;
    app.start();

    constexpr int kHelpLinks = 5;
    for (int i = 0; i < kHelpLinks; ++i)
    {
        app.click({911, 681});
        app.chooseFromMenu(i);
        // Choosing closes the menu, so it is opened anew in each round, and the wait keeps one
        // opening from running into the next.
        ASSERT_TRUE(test::pumpUntil([&] { return app.openedAddresses().size() == i + 1; }));
    }
    for (const auto& address : app.openedAddresses())
        EXPECT_TRUE(juce::URL(address).getLocalFile().existsAsFile()) << address;
}

TEST(Lifetime, ALinkThatCannotOpenSaysSoInTheWindowAndNotOnTheTerminal)
{
    test::RunningApp app;
    app.start();
    test::RunningApp::breakOpener();

    app.click({911, 681});
    app.chooseFromMenu(0);
    app.answer("Could not open the page");
    // The address was still handed to the opener, once; only the opening failed.
    EXPECT_EQ(app.openedAddresses().size(), 1);
    EXPECT_EQ(app.quit(), 0);
    EXPECT_EQ(app.terminal(), "") << "a start with the usual device says nothing either";
}

TEST(Lifetime, SaysOnTheTerminalWhyTheChosenJackIsNotUsed)
{
    test::RunningApp app;
    juce::PropertySet properties;
    properties.setValue("audioSetup", R"(<DEVICESETUP deviceType="JACK" audioOutputDeviceName="system"/>)");
    // No start has made the folder yet, and writing a file does not create it.
    zor::configFolderLocation().createDirectory();
    properties.createXml("PROPERTIES")->writeTo(zor::configFolderLocation().getChildFile("Quarvo.settings"));

    // A JACK server that runs on this machine goes by another name, and the library's files stay with the program.
    app.useOwnSharedMemory();
    app.start({"JACK_DEFAULT_SERVER=quarvo-test-" + juce::Uuid().toString()}); // on ALSA, in its place
    EXPECT_TRUE(app.terminal().contains("JACK could not be used, so the sound goes to ALSA")) << app.terminal();
    EXPECT_TRUE(app.terminal().contains("server is not running")) << app.terminal();
}

TEST(Lifetime, StartsAtOnceBesideADamagedJackEnvironmentUnlessJackIsChosen)
{
    // What a JACK library killed while it made its shared memory leaves, or one that could not write it, until the
    // next boot. The library then waits many seconds each time it is asked for a JACK server.
    test::RunningApp app;
    app.useOwnSharedMemory("uid=$(/usr/bin/id -u) && /bin/mkdir jack_db-$uid && : > jack_db-$uid/__db.001");

    for (const auto* saved :
         {"", R"(<DEVICESETUP deviceType="ALSA" audioOutputDeviceName="PulseAudio Sound Server"/>)"})
    {
        SCOPED_TRACE(saved);
        // Written before each start, which reads it; the damaged shared memory is set up once and
        // serves both rounds.
        juce::PropertySet properties;
        properties.setValue("audioSetup", saved);
        zor::configFolderLocation().createDirectory();
        properties.createXml("PROPERTIES")->writeTo(zor::configFolderLocation().getChildFile("Quarvo.settings"));

        app.start();
        EXPECT_FALSE(app.terminal().contains("JACK")) << app.terminal();
        EXPECT_EQ(app.quit(), 0);
    }
}
} // namespace
