/*
 * Drives the real program's sampler page with mouse, keys and drags from another process, and
 * judges it by what the screen shows, what is heard and what the library's store holds. The
 * fixture writes a start preset, launches the program and opens the page; a test then acts through
 * `app`. Store and settings are shared with the running program, which works at its own pace, so a
 * test polls for a change, or plays a note before it checks that nothing has changed. The sound
 * saved at quitting can be read only after `quit()`.
 */
#include "analysis/Notes.h"
#include "app/SampleBrowserOnScreen.h"
#include "app/rig/RunningApp.h"
#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "library/imported/Bookkeeping.h"
#include "library/imported/ImportedLibraryTask.h"
#include "platform/DataLocation.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
// Positions and areas count from the corner of the program's window, as `click` and `look` take
// them. Menus and other programs' windows need screen positions instead, which `toScreen` works
// out.
const juce::Point<int> kSamplerTab{325, 100}, kSampleBox{130, 150}, kLoopButton{340, 150}, kStretchButton{405, 150};
const juce::Point<int> kStartFlag{61, 175}, kStartDisplay{80, 308};
const juce::Rectangle<int> kWaveform{60, 170, 380, 86};
const juce::Rectangle<int> kSampleName{60, 140, 164, 20}, kDisplayRow{41, 278, 418, 40};
// The lowest pixel row of the sample box, which spans y 140 to 159. It looks different while the
// box has the focus.
const juce::Rectangle<int> kSampleBoxFoot{60, 159, 164, 1};
const juce::Rectangle<int> kBrowserList{275, 278, 200, 300};
const juce::Rectangle<int> kTuner{41, 341, 228, 168};
const juce::Rectangle<int> kEditor{41, 131, 418, 198};
// Drawn by a loaded sample's waveform, and by the loaded row in the browser.
const juce::Colour kOrange{0xffff8a00};

struct SamplerPage : testing::Test
{
    /** Starts on the sampler page, with the sampler the only source that is heard. */
    void start(const std::function<void(test::Instrument&)>& adjust = {})
    {
        // The preset has to be written before `app.start()`, since the program reads its sound and
        // library when it launches.
        app.writeStartPreset(
            [&](test::Instrument& instrument)
            {
                instrument.set(Param::mixerSynthLevel, 0.0f);
                instrument.set(Param::mixerSamplerLevel, 0.6f);
                instrument.set(Param::samplerKeyFollow, 1.0f);
                // A held note must not fade away: the loop test still measures its level after
                // more than 2.5 s.
                instrument.set(Param::samplerEnvSustain, 1.0f);
                // Runs last, so that a test can override the levels above as well as fill the
                // library. An empty function counts as false and is skipped.
                if (adjust)
                    adjust(instrument);
            });
        app.start();
        app.expectChange(kEditor, [&] { app.click(kSamplerTab); });
    }

    static void load(test::Instrument& instrument, const juce::File& file)
    {
        // `front()` needs a result, so the file must be one that the library takes in.
        instrument.engine().setSample(instrument.engine().addSampleFiles({file.getFullPathName()}, true).front(),
                                      false);
    }

    /** Three tones in the library, and none of them loaded. */
    static void addTones(test::Instrument& instrument)
    {
        juce::StringArray paths;
        // The tones lie an octave apart, so the pitch of a preview tells which one plays. The
        // tests count on this order in the lists: the first Down reaches 55 Hz, the second 110 Hz.
        for (const auto hertz : {55, 110, 220})
            paths.add(
                test::writeWav(test::scratchFile("tone_" + juce::String(hertz) + ".wav"), test::makeSine(hertz, 3.0))
                    .getFullPathName());
        instrument.engine().addSampleFiles(paths, false);
        instrument.engine().clearSample(false);
    }

    // The name of the newest entry among the recent samples, or "" if there is none. It is read
    // from the store, which the program may not have written yet just after a key press.
    static juce::String lastLoaded()
    {
        const auto recents = ZOR_PersistentStore::getInstance()->getRecentSamples();
        return recents.empty() ? "" : recents.front().name;
    }

    /** A note played and ended after the keys before it: once it is heard, the program has read them too. */
    void playANote() const
    {
        app.keyDown("e");
        EXPECT_TRUE(app.sound.hearsSound());
        app.keyUp("e");
        // Waits for the note to die away, so that the next check of the sound starts from silence.
        EXPECT_TRUE(app.sound.hearsSilence());
    }

    /** The sound that the program kept when it quit, as its next start brings it back. */
    static std::unique_ptr<test::Instrument> storedSound()
    {
        // The state is the value named "filterState", in the base64 form of `juce::MemoryBlock`.
        // If the file or the value is missing, the block stays empty and the instrument is handed
        // zero bytes.
        const auto properties = juce::parseXML(zor::configFolderLocation().getChildFile("Quarvo.settings"));
        juce::MemoryBlock state;
        if (properties != nullptr)
            if (const auto* value = properties->getChildByAttribute("name", "filterState"))
                state.fromBase64Encoding(value->getStringAttribute("val"));

        auto instrument = std::make_unique<test::Instrument>();
        instrument->processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        return instrument;
    }

    /** Drags files and folders from another program onto the waveform. */
    void drop(const juce::Array<juce::File>& files, bool changesTheWaveform = true)
    {
        juce::StringArray command{QUARVO_DROP_TARGET};
        for (const auto& file : files)
            command.add(file.getFullPathName());
        // The helper program's output goes here. A test may drop twice, and the first drop's
        // output must not be taken for the second's.
        const auto said = test::scratchFile("drop target says");
        said.deleteFile();
        const test::Process otherProgram(command, {}, {}, said);
        const auto source = app.waitForWindow("Drop target").bounds.getCentre();
        const auto dragIn = [&] { app.dropFrom(otherProgram, said, source, app.toScreen(kWaveform.getCentre())); };
        // A dropped folder is imported in the background and need not touch the waveform, so
        // waiting for a change there could fail. Such callers pass false and wait for something
        // else.
        if (changesTheWaveform)
            app.expectChange(kWaveform, dragIn);
        else
            dragIn();
    }

    /** Whether the message box that comes up says this, as its reader takes it in. */
    bool boxSays(const juce::String& text) const
    {
        // The text that was read is checked again here and printed if it differs, because the
        // caller's EXPECT_TRUE would show no more than "false".
        const auto said = test::RunningApp::waitForText("Oops!", text);
        const bool says = said.contains(text);
        if (!says)
            std::cerr << "The box says: " << said << "\n";
        return says;
    }

    test::RunningApp app;
};

TEST_F(SamplerPage, ADroppedRecordingIsShownTunedPlayedLoopedAndStretched)
{
    start();
    app.screenshot("sampler-empty");
    const auto emptyTuner = app.look(kTuner);
    drop(test::realRecording("bass_hard_c.flac"));
    app.waitForFocus();

    // The area has 380 x 86 = 32680 pixels, so more than 1000 orange ones mean a drawn waveform
    // and not a stray mark.
    EXPECT_GT(test::screen::countPixels(app.look(kWaveform), kOrange), 1000);
    EXPECT_FALSE(test::screen::areEqual(app.look(kTuner), emptyTuner));
    // Only the pitch class counts, whatever the octave: MIDI notes 36 and 48 are both a C, class
    // 0.
    EXPECT_EQ(zor::pitchClassOf(ZOR_SampleManager().getSample(0).midiNote.getIntValue()), 0) << "a C";

    app.expectChange(kEditor, [&] { app.click(kLoopButton); });
    // The waveform spans x 60 to 440. The two drags start 4 pixels inside its edges and leave 140
    // to 250 between the markers, some 29 % of its width.
    app.expectChange(kWaveform, [&] { app.drag({436, 185}, {250, 185}); });
    app.expectChange(kWaveform, [&] { app.drag({64, 185}, {140, 185}); });
    app.expectChange(kWaveform, [&] { app.drag({290, 305}, {290, 200}); }); // the crossfade

    // The note outlasts the recording, and the cursor keeps crossing the waveform.
    app.keyDown("l");
    ASSERT_TRUE(app.sound.hearsSound());
    // Lets the recording run out first; the half second measured next can then only come from the
    // loop.
    app.sound.listen(2.5);
    EXPECT_GT(test::rms(app.sound.listen(0.5)), 0.02f);
    const auto before = app.look(kWaveform);
    EXPECT_TRUE(test::pumpUntil([&] { return !test::screen::areEqual(before, app.look(kWaveform)); }));
    app.screenshot("sampler-loop");
    app.keyUp("l");
    ASSERT_TRUE(app.sound.hearsSilence());

    app.expectChange(kEditor, [&] { app.click(kStretchButton); });
    app.expectChange(kWaveform, [&] { app.drag({70, 305}, {70, 230}); }); // the length
    app.screenshot("sampler-stretch");
    EXPECT_EQ(app.quit(), 0);
}

TEST_F(SamplerPage, ADropThatFindsTheDiskFullSaysWhichFilesDidNotComeIn)
{
    // All three files share a folder, because the second drop takes that folder whole. The longer
    // ones exceed the limit set below, which is exactly the size of this one.
    const auto fits = test::writeWav(test::scratchFile("drop/fits.wav"), test::makeSine(55.0, 2.0));
    const auto tooBig = test::writeWav(test::scratchFile("drop/too big.wav"), test::makeSine(110.0, 4.0));
    const auto alsoTooBig = test::writeWav(test::scratchFile("drop/wide.wav"), test::makeSine(110.0, 4.0, 48000.0, 2));
    {
        // The limit has to be in force when the program is launched, and the block ends it for the
        // test itself straight after.
        const test::FullDisk inheritedByTheProgram(static_cast<size_t>(fits.getSize()));
        start();
    }
    drop({fits, tooBig});
    EXPECT_TRUE(boxSays("Couldn't copy \"too big.wav\"."));
    app.screenshot("sampler-drop-disk-full");
    app.answer("Oops!");
    app.waitForFocus();
    // The file that failed has left no row behind.
    ASSERT_EQ(ZOR_SampleManager().getSamples()->size(), 1);
    EXPECT_EQ(ZOR_SampleManager().getSample(0).name, "fits.wav");

    app.keyDown("j");
    EXPECT_TRUE(app.sound.hearsPitch(55.0)) << "the file that came in is on the sampler";
    app.keyUp("j");

    // A folder comes in in the background, and the files that fit with it; not while the program's own first look
    // at the Imported folder runs.
    ASSERT_TRUE(
        test::pumpUntil([] { return zor::isLibraryPrepared() && !ZOR_ImportedLibraryTask::isAnyTaskActive(); }));
    drop({tooBig.getParentDirectory()}, false);
    EXPECT_TRUE(boxSays("2 files did not come in. Couldn't copy \"too big.wav\" and \"wide.wav\"."));
    app.screenshot("sampler-drop-folder-disk-full");
    app.answer("Oops!");
    // One row comes from the first drop and one from the folder, which holds "fits.wav" too.
    EXPECT_EQ(ZOR_SampleManager().getSamples()->size(), 2) << "the copy that fits has its row";
}

TEST_F(SamplerPage, ADroppedFolderBringsOnlyItsOwnFilesWhereverItsLinksLead)
{
    const auto folder = test::scratchFile("My Drive");
    test::writeWav(folder.getChildFile("kick.wav"), test::makeSine(55.0, 0.5));
    // Hidden and ending in ".tmp", like the half copies that a move of the Imported folder leaves,
    // yet it belongs to the user and must survive the import.
    const auto usersOwn = folder.getChildFile(".0123456789abcdef0123456789abcdef.tmp");
    ASSERT_TRUE(usersOwn.replaceWithText("the user's"));
    // Followed, "z:" would lead through the whole disk, "up" back round to this very folder, and
    // "cwd" to the working directory of whichever process reads it.
    for (const auto& [target, link] : {std::pair<juce::File, const char*>(juce::File("/"), "z:"),
                                       {folder.getParentDirectory(), "up"},
                                       {juce::File("/proc/self/cwd"), "cwd"}})
        ASSERT_TRUE(target.createSymbolicLink(folder.getChildFile(link), false)) << link;
    start();

    // The program's own first look at the Imported folder leaves its snapshot too, and a folder dropped while such
    // work runs is not taken; the drop's import ends with another snapshot, since it brings a file in.
    ASSERT_TRUE(test::pumpUntil([] { return zor::isLibraryPrepared() && zor::readLastSignature().isNotEmpty(); }));
    ASSERT_TRUE(test::pumpUntil([] { return !ZOR_ImportedLibraryTask::isAnyTaskActive(); }));
    // Taken only once no task is active, so that a different signature can come from nothing but
    // the drop.
    const auto before = zor::readLastSignature();
    drop({folder}, false);
    ASSERT_TRUE(test::pumpUntil([&] { return zor::readLastSignature() != before; })) << "the import has ended";
    // Just "kick.wav": nothing came in through a link, and the user's ".tmp" file is no sample.
    EXPECT_EQ(ZOR_SampleManager().getSamples()->size(), 1);
    EXPECT_TRUE(usersOwn.existsAsFile());
}

TEST_F(SamplerPage, AMissingSampleIsRelocatedAndPlays)
{
    const auto tone = test::writeWav(test::scratchFile("tone.wav"), test::makeSine(55.0, 3.0));
    start(
        [&](test::Instrument& instrument)
        {
            load(instrument, tone);
            // Deletes the library's copy. The original in the scratch folder stays, to be chosen
            // in the dialog below.
            ZOR_SampleManager::getSampleFile(instrument.engine().getCurrentSample()->getDescriptor()).deleteFile();
        });
    app.screenshot("sampler-missing");

    app.click({205, 231}); // "relocate"
    app.answer("Choose a directory...", tone.getFullPathName());
    // Leaves out x 60 to 79, where the start flag lies, so that the orange has to come from the
    // waveform.
    ASSERT_TRUE(app.shows(kOrange, kWaveform.withTrimmedLeft(20)));

    app.waitForFocus();
    app.keyDown("j");
    EXPECT_TRUE(app.sound.hearsPitch(55.0));
    app.keyUp("j");
}

TEST_F(SamplerPage, TheClassicMenuPreviewsUnderTheArrowKeysAndLoads)
{
    start(
        [](test::Instrument& instrument)
        {
            instrument.settings().set(Setting::classicSampleMenu, true);
            load(instrument, test::writeWav(test::scratchFile("tone.wav"), test::makeSine(110.0, 3.0)));
            instrument.engine().clearSample(false);
        });

    app.click(kSampleBox);
    app.waitForWindow("menu");
    for (const auto* key : {"Down", "Right"}) // into "Imported", the first entry that is not empty
        app.press(key);
    EXPECT_TRUE(app.sound.hearsPitch(110.0));
    app.screenshot("sampler-menu");

    // The star of the one entry marks it, and the menu stays open.
    const auto windows = test::screen::windows();
    // The menu and its submenu are both titled "menu". The search runs from the back to find the
    // submenu, whose single entry makes the window's middle the middle of its row.
    const auto entries = std::ranges::find(windows.rbegin(), windows.rend(), "menu", &test::screen::Window::title);
    ASSERT_NE(entries, windows.rend());
    const auto row = entries->bounds;
    // The menu is a window of its own, so the pointer is sent to a screen position; the star sits
    // 15 pixels from the right edge.
    app.xdotool({"mousemove", juce::String(row.getRight() - 15), juce::String(row.getCentreY()), "click", "1"});
    EXPECT_TRUE(test::pumpUntil([] { return !ZOR_PersistentStore::getInstance()->getFavouriteUuids().isEmpty(); }));
    app.xdotool({"mousemove", juce::String(row.getCentreX()), juce::String(row.getCentreY())});
    app.waitForWindow("menu");

    app.press("Return");
    EXPECT_TRUE(app.shows(kOrange, kWaveform.withTrimmedLeft(20)));
}

TEST_F(SamplerPage, AfterTheBrowserClosesNoKeyChangesTheSampleOrItsMarkers)
{
    start(addTones);
    app.click(kSampleBox);
    ASSERT_TRUE(test::pumpUntil([&] { return test::browser::isOpen(app); }));
    app.press("Down");
    app.press("Down");
    EXPECT_TRUE(app.sound.hearsPitch(110.0)) << "the second row, previewed";
    app.press("Return");
    ASSERT_TRUE(test::pumpUntil([] { return lastLoaded() == "tone_110.wav"; }));
    ASSERT_TRUE(app.shows(kOrange, kBrowserList)) << "its row, loaded";
    app.press("Escape");
    ASSERT_TRUE(test::pumpUntil([&] { return test::screen::countPixels(app.look(kWaveform), kOrange) > 1000; }));

    const auto startAtZero = app.look(kDisplayRow);
    // 30 % of the waveform's width of 380 is 114 pixels.
    const auto dragEnd = kStartFlag.translated(114, 0); // to 30 %
    app.drag(kStartFlag, dragEnd);
    playANote();
    const auto name = app.look(kSampleName), displays = app.look(kDisplayRow);
    ASSERT_FALSE(test::screen::areEqual(displays, startAtZero)) << "the start has moved";
    app.screenshot("sampler-start-moved");

    for (const auto* key :
         {"Down", "Up", "Left", "Right", "shift+Down", "shift+Up", "ctrl+Down", "ctrl+Up", "alt+Down", "alt+Up"})
        app.press(key);
    // The program reads this note after the arrow keys. Without it, the checks below could pass
    // simply because the keys had not been handled yet.
    playANote();
    EXPECT_EQ(lastLoaded(), "tone_110.wav");
    EXPECT_TRUE(test::screen::areEqual(app.look(kSampleName), name));
    EXPECT_TRUE(test::screen::areEqual(app.look(kDisplayRow), displays));

    // Arrow keys after a click on the start's figure, as if to nudge it, leave the sample where it is.
    app.click(kStartDisplay);
    for (int i = 0; i < 3; ++i)
        app.press("Up");
    playANote();
    EXPECT_EQ(lastLoaded(), "tone_110.wav");
    EXPECT_TRUE(test::screen::areEqual(app.look(kSampleName), name));
    app.moveMouse(dragEnd); // where it was, so that the display no longer shows the pointer over it
    EXPECT_TRUE(test::pumpUntil([&] { return test::screen::areEqual(app.look(kDisplayRow), displays); }));
    EXPECT_EQ(app.quit(), 0);

    const auto sound = storedSound();
    ASSERT_TRUE(sound->engine().hasSample());
    EXPECT_EQ(sound->engine().getCurrentSample()->getDescriptor().name, "tone_110.wav");
    // The tolerance of 0.02 is about 7 pixels of the drag.
    EXPECT_NEAR(sound->parameter(Param::samplerStart).getValue(), 0.3f, 0.02f);
}

TEST_F(SamplerPage, TheSampleBoxStepsWithTheArrowKeysWhileItShowsTheFocusAndAClickElsewhereEndsThat)
{
    start(
        [](test::Instrument& instrument)
        {
            instrument.settings().set(Setting::classicSampleMenu, true);
            addTones(instrument);
        });
    const auto withoutFocus = app.look(kSampleBoxFoot);

    app.click(kSampleBox);
    app.waitForWindow("menu");
    // Closes the menu without choosing anything, which leaves the focus on the box.
    app.press("Escape");
    ASSERT_TRUE(test::pumpUntil([&] { return !test::screen::areEqual(app.look(kSampleBoxFoot), withoutFocus); }));
    app.press("Down");
    EXPECT_TRUE(app.sound.hearsPitch(55.0)) << "the first sample, previewed";
    EXPECT_TRUE(test::pumpUntil([] { return lastLoaded() == "tone_55.wav"; }));
    app.screenshot("sampler-box-focused");

    app.click(kWaveform.getCentre());
    EXPECT_TRUE(test::pumpUntil([&] { return test::screen::areEqual(app.look(kSampleBoxFoot), withoutFocus); }));
    app.press("Down");
    playANote();
    // Had the box kept the focus, Down would have stepped on to "tone_110.wav".
    EXPECT_EQ(lastLoaded(), "tone_55.wav");
}
} // namespace
