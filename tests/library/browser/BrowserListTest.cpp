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

    static void add(const char* name, const char* path, const char* tag, const char* note, double seconds)
    {
        EXPECT_TRUE(store().insertSampleRow(
            {.name = name, .local_path = path, .uuid = name, .midiNote = note, .primaryTag = tag}));
        if (const auto file = files().resolveStoredPath(path); seconds > 0.0 && file.create())
            test::writeWav(file, test::makeSine(55.0, seconds, kRate), kRate);
    }

    void scan()
    {
        list->rebuildBrowserList();
        list->startScanning(0);
        EXPECT_TRUE(test::pumpUntil([&] { return !list->applyFindings() && list->getScanner().isIdle(); }));
    }

    void restart()
    {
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

    std::optional<zor::BrowserList> list;
};

TEST_F(Browsing, FiltersNarrowAndOrdersSort)
{
    list->toggleFavourite("Pad");
    list->noteRecent("Boom");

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
    for (const char* chip : {"808", "Short", "Dark", "Kicks", "Long", "Hard", "Recent", "Recent"})
        list->filter.toggleChip(chip);
    EXPECT_EQ(list->filter.selectedChips.joinIntoString(" "), "Dark Kicks Long Hard");

    juce::String folders;
    for (const auto& folder : list->getFolders())
        folders << folder.name << "=" << folder.numSamples << " ";
    EXPECT_EQ(folders, "=4 Drums=2 Old=1 ");
}

TEST_F(Browsing, ARestartListensOnlyToWhatHasChangedOrLostItsAnalysis)
{
    EXPECT_EQ(list->findEntry("Pad")->analysis->bars.size(), zor::kNumBars);
    EXPECT_FALSE(list->findEntry("Gone")->isPlayable());

    // A type that no listening would give shows which results come from the files.
    for (const char* uuid : {"Pad", "Boom"})
        analysisOf(uuid).replaceWithText(analysisOf(uuid).loadFileAsString().replace("Synth", "Noise/Texture"));
    test::writeWav(files().resolveStoredPath("/808/d.wav"), test::makeSine(55.0, 25.0, kRate), kRate);
    analysisOf("Kick 10").replaceWithText("{ damaged");
    analysisOf("Deleted").create();
    restart();

    EXPECT_EQ(list->findEntry("Pad")->displayType, "Noise/Texture");
    EXPECT_EQ(list->findEntry("Boom")->displayType, "Synth");
    EXPECT_EQ(list->findEntry("Boom")->seconds, 25.0);
    EXPECT_TRUE(analysisOf("Kick 10").loadFileAsString().contains("Kicks"));
    EXPECT_FALSE(analysisOf("Deleted").exists());

    writeTone(files().resolveStoredPath("/Imported/Old/e.wav"), 55.0);
    scan();
    EXPECT_TRUE(list->findEntry("Gone")->isPlayable()) << "a missing file is looked for again";
}

TEST_F(Browsing, EditsLastAndReachTheLoadedSample)
{
    const auto loaded = manager.loadSampleByUuid("kick 2 hard");
    list->editDescriptor("kick 2 hard", [](auto& record) { record.tags = zor::storedTagsText({}); });
    list->toggleFavourite("Pad");
    EXPECT_TRUE(
        manager.changeSample(loaded->getDescriptor().uuid, [&](auto& row) { row = loaded->getDescriptor(); }).wasOk());
    restart();
    EXPECT_TRUE(list->findEntry("kick 2 hard")->tags.isEmpty());

    {
        const test::FullDisk fullDisk;
        list->toggleFavourite("Pad");
        EXPECT_TRUE(test::pumpUntil([&] { return list->revertUnsavedFavourites().failed(); }));
    }
    EXPECT_TRUE(list->findEntry("Pad")->isFavourite) << "a star shows what is stored";

    // A library that cannot be written says why, as a preset that cannot be saved does.
    ZOR_PersistentStore::deleteInstance();
    const test::ReadOnlyFolder readOnly(files().dataFolder);
    const auto tagsBefore = list->findEntry("Pad")->tags;
    EXPECT_EQ(list->editDescriptor("Pad", [](auto& record) { record.tags = "warm"; }).getErrorMessage(),
              "Permission denied");
    list->toggleFavourite("Pad");
    juce::Result saved = juce::Result::ok();
    EXPECT_TRUE(test::pumpUntil([&] { return (saved = list->revertUnsavedFavourites()).failed(); }));
    EXPECT_EQ(saved.getErrorMessage(), "Permission denied");
    EXPECT_TRUE(list->findEntry("Pad")->isFavourite);
    EXPECT_EQ(list->findEntry("Pad")->tags, tagsBefore) << "the change is taken back";
    ZOR_PersistentStore::deleteInstance();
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

    for (int other = 0; other < 24; ++other)
    {
        EXPECT_NE(loader.find(pad), nullptr);
        ASSERT_TRUE(load(test::scratchFile(juce::String(other))));
    }
    EXPECT_EQ(loader.find(pad), nullptr);
}
} // namespace
