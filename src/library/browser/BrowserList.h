#pragma once

#include "library/BackgroundWork.h"
#include "library/SampleManager.h"
#include "library/browser/BrowserFilter.h"
#include "library/browser/TypeScanner.h"

#include <future>

namespace zor
{
/** The library as the sample browser lists it: an entry for each sample, and the rows that the filter leaves of them.
    It opens no sample file: lengths and analyses come from its scanner. Message thread.

    A change of a few samples changes their entries alone. A library read afresh gets its entries made and sorted in
    the background, while the list shows the entries that it had; `onCaughtUp` says when the new ones are in.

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

    /** Catches up with the library, its favourites and its recents. Entries are made anew only after a reload, and
        in the background, except the first time. */
    void rebuildBrowserList();

    /** Called once entries made in the background have taken the place of the old ones. */
    std::function<void()> onCaughtUp;

    /** Whether entries are being made in the background. */
    bool isCatchingUp() const { return building != nullptr; }

    /** Waits for the entries being made, and takes them in. */
    void finishCatchingUp() { work.finishNow(); }

    /** To be called after a change of `filter`. */
    void filterBrowserRows() { rows = filter.apply(entries.byName, recentUuids); }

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

    /** Sends it after the samples whose entries have been made since, and have no analysis yet. */
    void scanNewEntries();
    const TypeScanner& getScanner() const { return scanner; }

    /** Brings what the scanner has found into the entries and the rows, as much as a few milliseconds take: the rest
        waits for the next call. False when there was nothing. */
    bool applyFindings();

    /** Whether findings wait for `applyFindings`, beyond those that the scanner has not handed over yet. */
    bool hasFindingsWaiting() const { return !findingsWaiting.empty(); }

    BrowserFilter filter;

private:
    /** An entry for each sample of a list, by uuid and in the order of their names. */
    struct Entries
    {
        std::vector<std::unique_ptr<BrowserEntry>> all;
        std::unordered_multimap<juce::String, BrowserEntry*> byUuid;
        std::vector<const BrowserEntry*> byName;
    };

    /** What the scanner found, by uuid. It outlives the entries, so that a sample is looked at once in a run; the
        entries made in the background read it too. */
    struct AnalysisCache
    {
        std::optional<TypeScanner::Finding> find(const juce::String& uuid) const;
        void store(const TypeScanner::Finding& finding);

        mutable std::mutex lock;
        std::unordered_map<juce::String, TypeScanner::Finding> findings;
    };

    static Entries makeEntries(const SampleList& samples, const AnalysisCache& cache);
    void takeEntries(std::shared_ptr<const SampleList> samples, std::shared_ptr<Entries> made,
                     const juce::StringArray& newUuids);
    void noteUnscanned(const BrowserEntry& entry);
    void startMakingEntries(std::shared_ptr<const SampleList> samples);
    bool changeEntries(const SampleList& samples, const std::set<juce::String>& uuids);
    void forEntriesOf(const juce::String& uuid, const std::function<void(BrowserEntry&)>& change);

    ZOR_SampleManager& library;
    std::shared_ptr<const SampleList> listed;
    std::shared_ptr<const SampleList> building; ///< the list whose entries are being made, if any

    Entries entries;
    std::vector<const BrowserEntry*> rows;
    juce::StringArray recentUuids;
    std::deque<ZOR_SampleDescriptor> unscanned; ///< of entries made since the scanner was last sent
    std::deque<TypeScanner::Finding> findingsWaiting;
    juce::StringArray foundWhileBuilding;      ///< uuids whose findings came while entries were made in the background
    std::future<juce::Result> favouritesSaved; ///< of all the stars clicked since it was last asked
    juce::Result favouritesUnsaved = juce::Result::ok(); ///< why the stars were taken back, till it is told

    AnalysisCache analysisCache;
    TypeScanner scanner;
    BackgroundWork work{"Quarvo browser entries"}; ///< last, so that it stops before the rest goes
};
} // namespace zor
