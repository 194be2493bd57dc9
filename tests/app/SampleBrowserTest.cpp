/*
 * Runs the real program on a library of twelve samples and works its sample browser by keys,
 * clicks and menus. The fixture writes the wave files and their rows before the program starts,
 * then opens the browser from the sampler page, so a test begins with it open and nothing loaded.
 * Results are judged by pixels, by sound and by the store and folders that the test's own process
 * shares with the program, mostly by polling, since the program works at its own pace.
 */
#include "app/SampleBrowserOnScreen.h"
#include "app/rig/RunningApp.h"
#include "library/SampleManager.h"
#include "library/browser/AnalysisFile.h"
#include "library/database/PersistentStore.h"
#include "library/imported/Bookkeeping.h"
#include "support/Process.h"
#include "support/Sandbox.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace
{
const juce::Colour kOrange{0xffff8a00};

constexpr juce::Point kSamplerTab{325, 100};
constexpr juce::Point kGear{654, 50}, kSearchField{480, 88}, kFolderArrow{416, 136}, kFirstRowMenu{667, 305},
    kFirstRowBody{450, 305};
const juce::Rectangle kList{275, 278, 420, 300}, kLoadedName{275, 600, 300, 22};
const juce::Rectangle kFirstRowName{318, 330, 190, 40};

/** Real recordings in a folder whose name a shell would run, and after them by name two long tones. */
struct Browser : testing::Test
{
    Browser()
    {
        for (const auto* name : {"bass_dnb_f", "bass_drop_c", "bass_hard_c", "bass_hit_c", "bass_thick_c", "bd_808",
                                 "bd_boom", "bd_haus", "drum_heavy_kick", "elec_tick"})
            add(name, test::readAudio(test::realRecording(name + juce::String(".flac"))), 44100.0);
        // By name these two come last in the list, so End reaches 220 Hz and Up from there 110 Hz.
        add("tone_110", test::makeSine(110.0, 15.0), 48000.0);
        add("tone_220", test::makeSine(220.0, 15.0), 48000.0);

        app.writeStartPreset();
        app.start();
        app.expectChange({40, 130, 420, 200}, [&] { app.click(kSamplerTab); });
        open();
    }

    // Puts a sample into the library as a wave file, its analysis and a row in the store. The name
    // replaces the record's uuid, so that lastLoaded() can be compared with plain names such as
    // "tone_110".
    void add(const juce::String& name, const juce::AudioBuffer<float>& audio, double rate) const
    {
        folder.createDirectory();
        const auto file = test::writeWav(folder.getChildFile(name + ".wav"), audio, rate);
        auto record = zor::analyseNewSample(file, test::channelOf(audio), rate);
        record.uuid = name;
        record.primaryTag = folder.getFileName();
        record.setStoredPath(ZOR_FileManager::getInstance()->toStoredPath(file));
        EXPECT_TRUE(ZOR_PersistentStore::getInstance()->insertSampleRow(record));
    }

    bool isOpen() const { return test::browser::isOpen(app); }

    void open() const
    {
        test::browser::open(app);
        app.waitUntilStill(kList);
    }

    void escapeAndSeeItClose() const
    {
        app.press("Escape");
        // isOpen() turns false as soon as one of the 1000 pixels in the card's margin differs, so
        // the page behind may still be moving and gets a wait of its own.
        EXPECT_TRUE(test::pumpUntil([&] { return !isOpen(); }));
        app.waitUntilStill({40, 130, 420, 200});
    }

    // Asks the store rather than the screen; an empty string means that nothing has been loaded
    // yet.
    static juce::String lastLoaded()
    {
        const auto recents = ZOR_PersistentStore::getInstance()->getRecentSamples();
        return recents.empty() ? "" : recents.front().uuid;
    }

    test::RunningApp app;
    const juce::File folder = ZOR_FileManager::getInstance()->getImportedFolder().getChildFile("$(bass)");
};

TEST_F(Browser, KeysPreviewLoadSearchAndCloseAndThenStillPlayNotes)
{
    app.press("End");
    EXPECT_TRUE(app.sound.hearsPitch(220.0));
    std::vector<float> heard;
    // Listening runs beside the key press so that the change of tone falls within the half second.
    // The vector belongs to the thread until join(). Where the tones overlap, two steps of 0.01
    // add up to 0.02, still under the limit of 0.03.
    std::thread ear([&] { heard = app.sound.listen(0.5); });
    app.press("Up");
    ear.join();
    EXPECT_TRUE(app.sound.hearsPitch(110.0));
    // Each tone starts at nothing and steps by a hundredth at most; the one replaced fades out.
    EXPECT_LT(test::largestStep(heard), 0.03f);
    app.screenshot("browser-preview");
    app.press("Return");
    EXPECT_TRUE(test::pumpUntil([] { return lastLoaded() == "tone_110"; }));
    EXPECT_TRUE(app.shows(kOrange, kLoadedName));
    EXPECT_TRUE(app.sound.hearsSilence());

    // These letters are piano keys too, but not while the search field has them.
    app.click(kSearchField);
    app.expectChange(kList, [&] { app.type("kicks"); });
    app.screenshot("browser-search");
    EXPECT_LT(test::peak(app.sound.listen(0.1)), 1e-4f);
    // The first Escape only ends the search, which changes the list; it takes a second one to
    // close the browser.
    app.expectChange(kList, [&] { app.press("Escape"); });
    EXPECT_TRUE(isOpen());
    escapeAndSeeItClose();

    app.keyDown("e");
    EXPECT_TRUE(app.sound.hearsSound());
    app.keyUp("e");
    ASSERT_TRUE(app.sound.hearsSilence());

    open();
    EXPECT_TRUE(app.shows(kOrange, kList.withWidth(200))) << "the loaded sample's row is in view";
    EXPECT_LT(test::peak(app.sound.listen(0.2)), 1e-4f);
    // The search field has not been clicked since the browser was opened again, so the letter
    // plays a note even with the browser open.
    app.keyDown("e");
    EXPECT_TRUE(app.sound.hearsSound());
    app.keyUp("e");
    EXPECT_EQ(app.quit(), 0);
}

TEST_F(Browser, WhatOpensOverTheListHasItsKeysUntilItCloses)
{
    const auto previewsNothing = [&] { return test::peak(app.sound.listen(0.2)) < 1e-4f; };

    app.expectChange(kList, [&] { app.click(kFirstRowBody); });
    const auto firstRow = app.look(kFirstRowName);

    app.click(kFirstRowMenu);
    app.expectChange(kList, [&] { app.chooseFromMenu(1); }); // "Edit Tags"
    app.screenshot("browser-edit-tags");
    // In the list these keys would move the selection, preview and load. Silence, an unchanged
    // first row and an empty lastLoaded() show that none of them got there.
    for (const auto* key : {"Down", "End", "space", "Return", "Tab", "Down"})
        app.press(key);
    app.expectChange(kList, [&] { app.press("Escape"); }); // after the keys before it, and the browser stays
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(previewsNothing());
    EXPECT_TRUE(test::screen::areEqual(app.look(kFirstRowName), firstRow)) << "the list moved behind the tag editor";
    EXPECT_EQ(lastLoaded(), "");

    app.press("End");
    EXPECT_TRUE(app.sound.hearsPitch(220.0)) << "the keys are the list's again";
    app.press("space");
    ASSERT_TRUE(app.sound.hearsSilence());

    app.click(kGear);
    app.expectChange(kList, [&] { app.chooseFromMenu(6); }); // "Set Import Folder Location..."
    app.screenshot("browser-import-folder");
    for (const auto* key : {"Up", "Home", "Return"})
        app.press(key);
    EXPECT_TRUE(previewsNothing());
    EXPECT_EQ(lastLoaded(), "");
}

TEST_F(Browser, AnalysesInTheBackgroundAndReachesTheDesktopFromItsMenus)
{
    const auto analyses = SampleBrowserTags::AnalysisFile::defaultFolder();
    // One file for each sample of the fixture, ten recordings and two tones.
    EXPECT_TRUE(test::pumpUntil([&] { return analyses.getNumberOfChildFiles(juce::File::findFiles, "*.json") == 12; }));

    app.click(kFirstRowMenu);
    app.chooseFromMenu(0);
    // The folder's "$(bass)" must arrive as written; a shell given the bare path would try to run
    // bass as a command.
    EXPECT_TRUE(test::pumpUntil([&] { return app.openedAddresses().contains(folder.getFullPathName()); }));

    app.click(kFolderArrow);
    app.chooseFromMenu(2);
    EXPECT_TRUE(
        test::pumpUntil([&] { return app.openedAddresses().contains(folder.getParentDirectory().getFullPathName()); }));

    app.click(kGear);
    app.chooseFromMenu(4);
    app.waitForWindow("Please select the samples you want to load...");
}

TEST_F(Browser, FindsNewFilesWhenTheUserComesBackAndCanBeResetWhileOpen)
{
    ASSERT_TRUE(test::pumpUntil([] { return zor::isLibraryPrepared(); }));

    // Dated back, since a folder that is still changing is left for later.
    test::writeWav(folder.getChildFile("new.wav"), test::makeSine(55.0, 0.5));
    // Runs after the write, which would otherwise set a fresh time again. The walk starts at the
    // parent, so the folder itself is dated back along with its files.
    for (const auto& written : folder.getParentDirectory().findChildFiles(juce::File::findFilesAndDirectories, true))
        written.setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::hours(1));

    const juce::String window(app.window().id);
    // Each poll minimises and reactivates the window again, so a return that came too soon to find
    // the file is followed by another. The count goes from 12 to 13 with new.wav.
    const auto isFoundOnComingBack = [&]
    {
        app.xdotool({"windowminimize", "--sync", window, "sleep", "0.1", "windowactivate", "--sync", window});
        return SampleBrowserTags::AnalysisFile::defaultFolder().getNumberOfChildFiles(juce::File::findFiles,
                                                                                      "*.json") == 13;
    };
    EXPECT_TRUE(test::pumpUntil(isFoundOnComingBack));

    app.click(kSearchField);
    app.chooseFromOptionsMenu(1); // "Reset Quarvo"
    EXPECT_TRUE(test::pumpUntil([&] { return !isOpen(); }));
    EXPECT_EQ(app.quit(), 0);
}
} // namespace

TEST_F(Browser, ListsLoadsAndPlaysWhileAnotherInstanceImportsAThousandFiles)
{
    escapeAndSeeItClose();
    const auto pack = test::writeShortFiles(test::scratchFile("Pack"), 1000);
    // The importer holds back its last rows until this file exists, so the test decides when the
    // import may end.
    const auto release = test::scratchFile("release-the-importer");
    test::Process otherInstance({QUARVO_IMPORTER, pack.getFullPathName(), release.getFullPathName()});

    open();
    app.press("End");
    EXPECT_TRUE(app.sound.hearsPitch(220.0));
    app.press("Up");
    app.press("Return");
    EXPECT_TRUE(test::pumpUntil([] { return lastLoaded() == "tone_110"; }));
    app.screenshot("browser-beside-an-import");
    EXPECT_TRUE(app.shows(kOrange, kLoadedName));
    escapeAndSeeItClose();
    app.keyDown("e");
    EXPECT_TRUE(app.sound.hearsSound());
    app.keyUp("e");

    // It holds before its last rows, so it was at work all along.
    ASSERT_FALSE(otherInstance.exitStatus().has_value()) << "the import has failed";
    ASSERT_TRUE(release.create());
    ASSERT_TRUE(test::pumpUntil([&] { return otherInstance.exitStatus().has_value(); }, std::chrono::minutes(2)));
    EXPECT_EQ(otherInstance.exitStatus(), 0);

    // Either instance may have added a file's row; no file may have two.
    const auto rows = ZOR_PersistentStore::getInstance()->readAllSamples().value();
    // Keyed by the full path of the sample's file. A copy without a row reads as 0 here, so the
    // check below catches a missing row as well as a double one.
    std::map<juce::String, int> rowsOfFile;
    for (const auto& row : rows)
        ++rowsOfFile[ZOR_SampleManager::getSampleFile(row).getFullPathName()];
    const auto copies = folder.getSiblingFile(pack.getFileName()).findChildFiles(juce::File::findFiles, true);
    EXPECT_EQ(copies.size(), 1000);
    for (const auto& copy : copies)
        EXPECT_EQ(rowsOfFile[copy.getFullPathName()], 1) << copy.getFullPathName();
    // 1000 imported and 12 from the fixture, which leaves no row over for any other file.
    EXPECT_EQ(rows.size(), 1012u);
    EXPECT_EQ(app.quit(), 0);
}
