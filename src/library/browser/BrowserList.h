#pragma once

#include "library/SampleManager.h"
#include "library/browser/BrowserFilter.h"
#include "library/browser/TypeScanner.h"

#include <future>

namespace zor
{
/** The library as the sample browser lists it: an entry for each sample, and the rows that the filter leaves of them.
    It opens no sample file: lengths and analyses come from its scanner. Message thread.

    Pointers to entries hold until the next `rebuildBrowserList` or `editDescriptor`. */
class BrowserList
{
public:
    struct Folder
    {
        juce::String name;
        int numSamples;
    };

    explicit BrowserList(ZOR_SampleManager& sampleManager) : library(sampleManager) {}

    /** Catches up with the library, its favourites and its recents. Entries are made anew only after a reload. */
    void rebuildBrowserList();

    /** To be called after a change of `filter`. */
    void filterBrowserRows() { rows = filter.apply(entriesByName, recentUuids); }

    int getNumRows() const { return static_cast<int>(rows.size()); }
    juce::String getCountText() const;

    // Null, or none, when there is no such entry or row.
    const BrowserEntry* getRow(int row) const;
    const BrowserEntry* findEntry(const juce::String& uuid) const;
    std::optional<int> findRow(const juce::String& uuid) const;

    /** The user's folders in natural order, after one without a name that counts all of the user's samples. */
    std::vector<Folder> getFolders() const;

    /** Shows at once and is stored in the background, since waiting for the disk takes longer than a frame. */
    void toggleFavourite(const juce::String& uuid);

    /** Takes back the stars that could not be stored, and says why, once, when there were any. It never waits. */
    juce::Result revertUnsavedFavourites();

    /** When the database cannot be written, the sample stays as it was, and the result says why. */
    juce::Result editDescriptor(const juce::String& uuid, const std::function<void(ZOR_SampleDescriptor&)>& change);

    void noteRecent(const juce::String& uuid) { recentUuids.addIfNotAlreadyThere(uuid); }

    /** Sends the scanner after all samples that have no analysis yet, those from `firstRow` on first. */
    void startScanning(int firstRow);
    const TypeScanner& getScanner() const { return scanner; }

    /** Brings what the scanner has found into the entries and the rows. False when there was nothing. */
    bool applyFindings();

    BrowserFilter filter;

private:
    void makeEntries();
    void forEntriesOf(const juce::String& uuid, const std::function<void(BrowserEntry&)>& change);

    ZOR_SampleManager& library;
    std::shared_ptr<const SampleList> listed;

    std::vector<BrowserEntry> entries; ///< in the library's order
    std::unordered_multimap<juce::String, BrowserEntry*> entriesByUuid;
    std::vector<const BrowserEntry*> entriesByName;
    std::vector<const BrowserEntry*> rows;
    juce::StringArray recentUuids;
    std::future<juce::Result> favouritesSaved; ///< of all the stars clicked since it was last asked

    /** By uuid. It outlives the entries, so that a sample is looked at once in a run. */
    std::unordered_map<juce::String, TypeScanner::Finding> analysisCache;
    TypeScanner scanner;
};
} // namespace zor
