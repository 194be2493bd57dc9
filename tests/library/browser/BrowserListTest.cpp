/*
 * Checks the list behind the sample browser: filtering, sorting, background scanning, favourites
 * and edits. The fixture puts five samples into the store, reloads the manager and builds a list
 * on it, whose scanner then listens to the files and saves what it heard as analysis files.
 * Findings reach the list only through applyFindings, so the tests pump messages until the scanner
 * is idle. Restarting the list on the same manager shows what was really stored, and comparing it
 * with a list of a newly read library shows whether changes were followed correctly.
 */
#include "library/browser/BrowserList.h"

#include "library/LibraryFixture.h"
#include "library/browser/WaveformLoader.h"

namespace
{
namespace AnalysisFile = SampleBrowserTags::AnalysisFile;
using Source = zor::BrowserFilter::Source;
using SortMode = zor::BrowserFilter::SortMode;

/** Each sample's uuid is its name. */
struct Browsing : test::LibraryFixture
{
    // Rows go straight into the store, so the manager has to reload before the list is built. Gone
    // has a length of zero and therefore gets no file, which makes it the missing sample of these
    // tests.
    Browsing()
    {
        add("Kick 10", "/Imported/Drums/a.wav", "Drums", "30", 0.2);
        add("kick 2 hard", "/Imported/Drums/b.wav", "Drums", "40", 0.3);
        add("Pad", "/Imported/c.wav", "Imported", "", 2.0);
        add("Boom", "/808/d.wav", "808", "30", 1.0);
        add("Gone", "/Imported/Old/e.wav", "Old", "50", 0.0);
        manager.reloadSamples();
        restart();
    }

    // Inserts the row in any case, but writes a tone only for a length above zero. Creating the
    // file first also makes the folders above it.
    static void add(const char* name, const char* path, const char* tag, const char* note, double seconds)
    {
        EXPECT_TRUE(store().insertSampleRow(
            {.name = name, .local_path = path, .uuid = name, .midiNote = note, .primaryTag = tag}));
        if (const auto file = files().resolveStoredPath(path); seconds > 0.0 && file.create())
            test::writeWav(file, test::makeSine(55.0, seconds, kRate), kRate);
    }

    void scan() { scan(*list); }

    // Brings a list up to date: rebuilds it, waits for its entries and then starts the scanner.
    // The condition applies findings on each turn, and so does more than look: without it the
    // scanner's results would not get into the entries.
    static void scan(zor::BrowserList& browser)
    {
        browser.rebuildBrowserList();
        browser.finishCatchingUp();
        browser.startScanning(0);
        EXPECT_TRUE(test::pumpUntil([&] { return !browser.applyFindings() && browser.getScanner().isIdle(); }));
    }

    /** Each row as the browser shows it and its record as it was read, and the folders. */
    static juce::String describe(const zor::BrowserList& browser)
    {
        juce::StringArray lines;
        for (int row = 0; row < browser.getNumRows(); ++row)
        {
            const auto& entry = *browser.getRow(row);
            const auto& record = entry.descriptor;
            lines.add(juce::StringArray{record.uuid, juce::String(record.id), record.name, record.local_path,
                                        record.primaryTag, record.tags, record.type, record.midiNote, entry.displayType,
                                        entry.tags.joinIntoString(","), entry.isFavourite ? "star" : "", entry.folder,
                                        juce::String(entry.seconds), entry.searchText}
                          .joinIntoString(" "));
        }
        for (const auto& folder : browser.getFolders())
            lines.add(folder.name + "=" + juce::String(folder.numSamples));
        return lines.joinIntoString("\n");
    }

    /** What a browser of a library read afresh shows. */
    static juce::String describeAfresh()
    {
        ZOR_SampleManager library;
        zor::BrowserList browser(library);
        scan(browser);
        return describe(browser);
    }

    void restart()
    {
        // Destroys the old list before the new one is used, so what is still known afterwards
        // comes from the store, the manager or the analysis files.
        list.emplace(manager);
        scan();
    }

    juce::String rows()
    {
        juce::StringArray names;
        for (int row = 0; row < list->getNumRows(); ++row)
            names.add(list->getRow(row)->descriptor.name);
        return names.joinIntoString("|");
    }

    static juce::File analysisOf(const char* uuid)
    {
        return AnalysisFile::fileFor(AnalysisFile::defaultFolder(), uuid);
    }

    // Belongs to the derived struct, so it is destroyed before the manager that it refers to.
    std::optional<zor::BrowserList> list;
};

TEST_F(Browsing, FiltersNarrowAndOrdersSort)
{
    list->toggleFavourite("Pad");
    list->noteRecent("Boom");

    // By name, case is ignored and 2 comes before 10. By key, the sample without a note comes
    // first, and Boom and Kick 10, both with note 30, go by name. The factory source ignores the
    // folder, so Boom appears although Drums was asked for. Chips must all match, and so must the
    // words of a search, in any order: Kick 10 is Short, lies in Drums and has a 1 in its name.
    const std::pair<zor::BrowserFilter, const char*> cases[]{
        {{}, "Boom|Gone|kick 2 hard|Kick 10|Pad"},
        {{.sortMode = SortMode::key}, "Pad|Boom|Kick 10|kick 2 hard|Gone"},
        {{.sortMode = SortMode::length}, "Gone|Kick 10|kick 2 hard|Boom|Pad"},
        {{.source = Source::user}, "Gone|kick 2 hard|Kick 10|Pad"},
        {{.source = Source::user, .folder = "Drums"}, "kick 2 hard|Kick 10"},
        {{.source = Source::factory, .folder = "Drums"}, "Boom"},
        {{.selectedChips = {"Kicks", "Hard"}}, "kick 2 hard"},
        {{.selectedChips = {"Synth", "Dark"}}, "Boom|Pad"},
        {{.selectedChips = {"Long"}}, "Pad"},
        {{.selectedChips = {"Favorites"}}, "Pad"},
        {{.selectedChips = {"Recent"}}, "Boom"},
        {{.search = " SHORT  drums 1"}, "Kick 10"},
        {{.search = "808 synth"}, "Boom"}};
    for (const auto& [filter, expected] : cases)
    {
        list->filter = filter;
        list->filterBrowserRows();
        EXPECT_EQ(rows(), expected);
    }
    EXPECT_EQ(list->getCountText(), "1 Sample");

    list->filter = {};
    // Kicks takes the place of 808 and Long that of Short, because only one type and one length
    // can be chosen. Dark and Hard are styles and stay together. The second Recent switches the
    // first one off.
    for (const char* chip : {"808", "Short", "Dark", "Kicks", "Long", "Hard", "Recent", "Recent"})
        list->filter.toggleChip(chip);
    EXPECT_EQ(list->filter.selectedChips.joinIntoString(" "), "Dark Kicks Long Hard");

    juce::String folders;
    for (const auto& folder : list->getFolders())
        folders << folder.name << "=" << folder.numSamples << " ";
    // The folder without a name counts all four samples under Imported. Pad lies directly in there
    // and so adds to no other folder, and Boom is not counted because it is a factory sample.
    EXPECT_EQ(folders, "=4 Drums=2 Old=1 ");
}

TEST_F(Browsing, ARestartListensOnlyToWhatHasChangedOrLostItsAnalysis)
{
    EXPECT_EQ(list->findEntry("Pad")->analysis->bars.size(), zor::kNumBars);
    EXPECT_FALSE(list->findEntry("Gone")->isPlayable());

    // A type that no listening would give shows which results come from the files.
    for (const char* uuid : {"Pad", "Boom"})
        analysisOf(uuid).replaceWithText(analysisOf(uuid).loadFileAsString().replace("Synth", "Noise/Texture"));
    // The new audio changes the file's stamp, so the altered analysis no longer fits and Boom is
    // heard again. Its full 25 seconds are reported. Pad's file is untouched, so its altered type
    // has to survive the restart.
    test::writeWav(files().resolveStoredPath("/808/d.wav"), test::makeSine(55.0, 25.0, kRate), kRate);
    analysisOf("Kick 10").replaceWithText("{ damaged");
    // Belongs to no sample, so the scan should clear it away.
    analysisOf("Deleted").create();
    restart();

    EXPECT_EQ(list->findEntry("Pad")->displayType, "Noise/Texture");
    EXPECT_EQ(list->findEntry("Boom")->displayType, "Synth");
    EXPECT_EQ(list->findEntry("Boom")->seconds, 25.0);
    EXPECT_TRUE(analysisOf("Kick 10").loadFileAsString().contains("Kicks"));
    EXPECT_FALSE(analysisOf("Deleted").exists());

    // No restart here: the same list has to notice that the file has appeared.
    writeTone(files().resolveStoredPath("/Imported/Old/e.wav"), 55.0);
    scan();
    EXPECT_TRUE(list->findEntry("Gone")->isPlayable()) << "a missing file is looked for again";
}

TEST_F(Browsing, EditsLastAndReachTheLoadedSample)
{
    const auto loaded = manager.loadSampleByUuid("kick 2 hard");
    // The name contains "hard", which gives a tag of its own. Storing an explicitly empty list is
    // what keeps it away after the restart.
    list->editDescriptor("kick 2 hard", [](auto& record) { record.tags = zor::storedTagsText({}); });
    list->toggleFavourite("Pad");
    // Writes the record of the loaded sample back over the row. If the edit had not reached that
    // sample, its old tags would now undo the edit.
    EXPECT_TRUE(
        manager.changeSample(loaded->getDescriptor().uuid, [&](auto& row) { row = loaded->getDescriptor(); }).wasOk());
    restart();
    EXPECT_TRUE(list->findEntry("kick 2 hard")->tags.isEmpty());

    {
        const test::FullDisk fullDisk;
        // Pad has its star already, so this takes it away. The save runs in the background and
        // fails for lack of room, and asking for the result puts the star back.
        list->toggleFavourite("Pad");
        EXPECT_TRUE(test::pumpUntil([&] { return list->revertUnsavedFavourites().failed(); }));
    }
    EXPECT_TRUE(list->findEntry("Pad")->isFavourite) << "a star shows what is stored";

    // A library that cannot be written says why, as a preset that cannot be saved does.
    ZOR_PersistentStore::deleteInstance();
    const test::ReadOnlyFolder readOnly(files().dataFolder);
    // Kept to show that the refused edit has left no trace in the list.
    const auto tagsBefore = list->findEntry("Pad")->tags;
    EXPECT_EQ(list->editDescriptor("Pad", [](auto& record) { record.tags = "warm"; }).getErrorMessage(),
              "Permission denied");
    list->toggleFavourite("Pad");
    juce::Result saved = juce::Result::ok();
    // The result is kept inside the condition because the list hands out a failure only once.
    // Asking again after the wait would give success.
    EXPECT_TRUE(test::pumpUntil([&] { return (saved = list->revertUnsavedFavourites()).failed(); }));
    EXPECT_EQ(saved.getErrorMessage(), "Permission denied");
    EXPECT_TRUE(list->findEntry("Pad")->isFavourite);
    EXPECT_EQ(list->findEntry("Pad")->tags, tagsBefore) << "the change is taken back";

    // The list made again before the save is asked after, as when the library reloads, takes the star back too.
    list->toggleFavourite("Pad");
    list->rebuildBrowserList();
    EXPECT_TRUE(list->findEntry("Pad")->isFavourite);
    EXPECT_EQ(list->revertUnsavedFavourites().getErrorMessage(), "Permission denied") << "and why is still told";
    EXPECT_TRUE(list->revertUnsavedFavourites().wasOk()) << "once";
    // Drops the store that was opened while the folder could not be written.
    ZOR_PersistentStore::deleteInstance();
}

TEST_F(Browsing, AfterEachChangeTheListIsTheOneThatALibraryReadAfreshGives)
{
    list->toggleFavourite("Boom");
    // Goes through the list, as an edit in the browser does. Other changes below go through the
    // manager, and the list has to follow both.
    const auto rename = [&](const juce::String& uuid, const char* name)
    { list->editDescriptor(uuid, [=](auto& record) { record.name = name; }); };

    struct Change
    {
        const char* name;
        bool isOfOneSample;
        std::function<void()> make;
    };
    // The changes build on each other, so their order matters. For those of one sample, only that
    // sample's entry may be replaced.
    const Change changes[]{
        {"a style added", true, [&] { list->editDescriptor("Pad", [](auto& record) { record.tags = "Dark"; }); }},
        {"a rename that moves the row", true, [&] { rename("Boom", "Zap"); }},
        {"a move to another folder", true,
         [&] { manager.changeSample("kick 2 hard", [](auto& row) { row.primaryTag = "Old"; }); }},
        {"a sample added under a name that another has", true, [&] { rename(addTone("tone.wav", 110.0).uuid, "Pad"); }},
        {"a removal", true, [&] { manager.deleteSample(manager.findSampleByUuid("Kick 10"), false); }},
        {"the end of an import", false,
         [&]
         {
             writeTone(test::scratchFile("Kit/a.wav"), 220.0);
             writeTone(test::scratchFile("Kit/Pad.wav"), 330.0);
             manager.importFiles(test::scratchFile("Kit").getFullPathName());
             waitForTask();
         }},
        {"a re-scan", false,
         [&]
         {
             writeTone(imported.getChildFile("Loose/b.wav"), 440.0);
             EXPECT_TRUE(task.rescanImportedFolder());
             waitForTask();
         }}};

    for (const auto& [change, isOfOneSample, make] : changes)
    {
        // Only the address is compared later. If it is the same, the entry was not built again.
        const auto* untouched = list->findEntry("Gone");
        make();
        // The reload must be complete before the list is compared, or it could be measured against
        // a newer library.
        manager.finishReloading();
        scan();
        EXPECT_EQ(describe(*list), describeAfresh()) << change;
        if (isOfOneSample)
            EXPECT_EQ(list->findEntry("Gone"), untouched) << change << ": the other entries stay as they were";
    }
    // Five samples, plus the tone, less Kick 10, plus two imported ones make seven. The re-scan
    // adds Loose/b.wav and the file of Kick 10, which was deleted only as a row, and that makes
    // nine.
    EXPECT_EQ(manager.getSamples()->size(), 9) << "the removed sample's file came back in the re-scan";
}

TEST_F(Browsing, ALibraryReadAfreshGetsItsEntriesInTheBackgroundWhileTheListShowsTheOldOnes)
{
    add("Alpha", "/Imported/f.wav", "Imported", "", 0.5);
    manager.reloadSamples();
    // Rebuilding after a reload returns before the new entries exist. Until they do, the list
    // shows the five old rows and says that it is catching up.
    list->rebuildBrowserList();
    EXPECT_TRUE(list->isCatchingUp());
    EXPECT_EQ(rows(), "Boom|Gone|kick 2 hard|Kick 10|Pad");

    int numCaughtUp = 0;
    // Set before messages are pumped, so the one call cannot be missed.
    list->onCaughtUp = [&] { ++numCaughtUp; };
    EXPECT_TRUE(test::pumpUntil([&] { return numCaughtUp == 1; }));
    EXPECT_FALSE(list->isCatchingUp());
    EXPECT_EQ(rows(), "Alpha|Boom|Gone|kick 2 hard|Kick 10|Pad");
}

TEST_F(Browsing, TheLatestWaveformsAreKept)
{
    zor::WaveformLoader loader([] {});
    const auto load = [&](const juce::File& file)
    {
        loader.request(file);
        return test::pumpUntil([&] { return loader.find(file) != nullptr; });
    };

    const auto pad = files().resolveStoredPath("/Imported/c.wav");
    ASSERT_TRUE(load(pad));
    EXPECT_EQ(loader.find(pad)->segments.size(), 1024U);
    EXPECT_EQ(loader.find(pad)->seconds, 2.0);

    // None of these files exist, yet each gets a result that takes up a place. Pad is still there
    // with 23 others and gives way to the 24th, so 24 are kept. Looking Pad up on every turn does
    // not save it: age counts, not use.
    for (int other = 0; other < 24; ++other)
    {
        EXPECT_NE(loader.find(pad), nullptr);
        ASSERT_TRUE(load(test::scratchFile(juce::String(other))));
    }
    EXPECT_EQ(loader.find(pad), nullptr);
}
} // namespace
