#pragma once

#include "library/SampleDescriptor.h"
#include "library/database/SqlTable.h"

/** The sample database: samples, favourites, recently used samples and tag names. It opens on first use and makes
    the tables that are missing. A damaged database is set aside at the opening, under a name that says so, and a
    new one takes the rows that can still be read from it; the user is told in a notice. Any thread but the audio
    thread. */
class ZOR_PersistentStore : private juce::DeletedAtShutdown
{
public:
    using SampleChange = std::function<void(ZOR_SampleDescriptor&)>;

    ~ZOR_PersistentStore() override;

    JUCE_DECLARE_SINGLETON(ZOR_PersistentStore, false)

    /** In the order in which they were added. None when the table cannot be read. */
    std::optional<std::vector<ZOR_SampleDescriptor>> readAllSamples();

    /** The first row with this uuid. */
    std::optional<ZOR_SampleDescriptor> findSampleRow(const juce::String& uuid);

    /** Whether a row has this stored path or link path. */
    bool hasRowForPath(const juce::String& path);
    std::optional<ZOR_SampleDescriptor> findSampleRowForPath(const juce::String& path);

    [[nodiscard]] juce::Result insertSampleRow(const ZOR_SampleDescriptor& sample);

    /** Writes the whole record into the first row with its uuid, and fails when there is none. */
    [[nodiscard]] juce::Result updateSampleRow(const ZOR_SampleDescriptor& sample);

    /** Reads, changes and writes a row in one step, so that nothing written since it was last read is undone. */
    [[nodiscard]] juce::Result changeSampleRow(const juce::String& uuid, const SampleChange& change);

    /** Favourites and recents of that uuid stay. */
    [[nodiscard]] juce::Result deleteSampleRows(const juce::String& uuid);

    // Marks, which a power cut may take back (a crash never does): they wait for no disk.
    juce::StringArray getFavouriteUuids();
    [[nodiscard]] juce::Result setFavourite(const juce::String& uuid, bool isFavourite);

    /** The samples of the last ten uses, newest first, with only their name, uuid, tag and note. */
    std::vector<ZOR_SampleDescriptor> getRecentSamples();
    juce::Result touchRecent(const ZOR_SampleDescriptor& sample);

    juce::StringArray getTagNames();

    /** Succeeds without a second row when the tag is there already. */
    [[nodiscard]] juce::Result addTag(const juce::String& name);
    [[nodiscard]] juce::Result removeTagIfUnused(const juce::String& name);

    /** A batch: all of its writes are kept, or none. Other threads and instances wait meanwhile, so it should do
        no slow work. */
    [[nodiscard]] juce::Result inTransaction(const std::function<juce::Result()>& work);

    [[nodiscard]] juce::Result backUpTo(const juce::File& target);

    /** True once, after a damaged library was set aside at the opening: the new one has only the rows that could be
        read from it, and the Imported folder is to be looked through for the rest. */
    bool takeNeedForRebuild();

private:
    ZOR_PersistentStore();
    void takeOverRowsOf(const juce::File& damaged);

    const std::optional<juce::File> damagedLibrary; ///< where a damaged library was set aside, before the opening
    bool needsRebuild = false;

    zor::SqlConnection database;
    ZOR_SqlTable samples, recentSamples, favouriteSamples, tags;
};
