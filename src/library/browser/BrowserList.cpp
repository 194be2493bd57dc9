/*
 * Keeps the browser's entries in step with the library, the scanner's findings and the stored
 * favourites, and filters them into the rows on show. `entries` owns the entries and indexes them
 * by uuid and by name, while `rows` merely points into them, so rows must be dropped or remade
 * whenever entries go. Small changes to the library are made in place; for others a whole new set
 * is made through `work` while the old one stays on show. Findings go into a locked cache as well
 * as into the entries, so that entries made later know them too.
 */
#include "library/browser/BrowserList.h"

#include "library/database/PersistentStore.h"

#include <unordered_set>

namespace zor
{
namespace
{
ZOR_PersistentStore& store()
{
    return *ZOR_PersistentStore::getInstance();
}

/** Of the message thread's time, for bringing findings in at one go. */
constexpr double kFindingsBudgetMs = 4.0;

// Numbers inside names compare by value, so "Kick 2" comes before "Kick 10".
bool comesNaturallyBefore(const juce::String& first, const juce::String& second)
{
    return first.compareNatural(second) < 0;
}

/** A success too when there is nothing to wait for. */
juce::Result waitFor(std::future<juce::Result>& saved)
{
    // get() empties the future, so each result is reported once and a second call gives success.
    return saved.valid() ? saved.get() : juce::Result::ok();
}

juce::StringArray uuidsOf(const auto& records)
{
    juce::StringArray uuids;
    for (const auto& record : records)
        uuids.add(record.uuid);
    return uuids;
}
} // namespace

// The first call makes all entries on the spot. Later calls change them in place where they can,
// or start making a new set, during which the list goes on showing the old entries until
// takeEntries swaps them.
void BrowserList::rebuildBrowserList()
{
    if (const auto samples = library.getSamples(); listed == nullptr)
    {
        scanner.removeLeftovers(uuidsOf(*samples));
        entries = makeEntries(*samples, analysisCache);
        listed = samples;
        for (const auto* entry : entries.byName)
            noteUnscanned(*entry);
    }
    else if (samples != listed)
    {
        // Entries being made for another list are taken in first, and then caught up with this one.
        const auto changes = samples->changesSince(*listed);
        // A refusal by changeEntries comes before it has touched anything, so the entries still
        // match `listed` and can stay on show.
        if (changes && changeEntries(*samples, *changes))
            work.release(std::exchange(listed, samples));
        else if (building == nullptr)
            startMakingEntries(samples);
    }

    // The stars are read back from the store below, which takes back those not saved; why is still to be told.
    if (const auto saved = waitFor(favouritesSaved); saved.failed())
        favouritesUnsaved = saved;
    // Cleared everywhere first, so that an entry whose star is no longer in the store loses it.
    for (auto& entry : entries.all)
        entry->isFavourite = false;
    for (const auto& uuid : store().getFavouriteUuids())
        forEntriesOf(uuid, [](auto& entry) { entry.isFavourite = true; });

    recentUuids = uuidsOf(store().getRecentSamples());
    filterBrowserRows();
}

// Works only on its arguments, and the cache has its own lock, so it can run on another thread
// while the current entries stay in use.
BrowserList::Entries BrowserList::makeEntries(const SampleList& samples, const AnalysisCache& cache)
{
    Entries made;
    made.all.reserve(static_cast<size_t>(samples.size()));
    made.byUuid.reserve(static_cast<size_t>(samples.size()));
    made.byName.reserve(static_cast<size_t>(samples.size()));

    for (const auto& record : samples)
    {
        // Each entry has its own allocation, so the pointers in byUuid and byName stay valid when
        // `all` grows or the whole set is moved.
        auto entry = std::make_unique<BrowserEntry>(record);
        if (const auto known = cache.find(record.uuid))
            entry->learn(known->seconds, known->analysis);
        made.byUuid.emplace(record.uuid, entry.get());
        made.byName.push_back(entry.get());
        made.all.push_back(std::move(entry));
    }

    // A stable sort, so samples of the same name keep the library's order, as changeEntries also
    // arranges.
    std::ranges::stable_sort(
        made.byName, comesNaturallyBefore, [](const auto* entry) -> auto& { return entry->descriptor.name; });
    return made;
}

void BrowserList::startMakingEntries(std::shared_ptr<const SampleList> samples)
{
    building = samples;
    foundWhileBuilding.clear();
    // `previous` holds on to the list as it is now, since `listed` may move on while this runs.
    // Samples missing from it are the new ones, which takeEntries notes for scanning.
    work.post(
        [this, samples, previous = listed]
        {
            auto made = std::make_shared<Entries>(makeEntries(*samples, analysisCache));
            juce::StringArray newUuids;
            for (const auto& record : *samples)
                if (previous->find(record.uuid) == nullptr)
                    newUuids.add(record.uuid);
            return [this, samples, made, newUuids] { takeEntries(samples, made, newUuids); };
        });
}

void BrowserList::takeEntries(std::shared_ptr<const SampleList> samples, std::shared_ptr<Entries> made,
                              const juce::StringArray& newUuids)
{
    building = nullptr;
    // The entries on show may have caught up by themselves. Suppose B was being made while A was
    // listed, and the library then went on to C, which could be reached from A in place: B is now
    // out of date and is dropped.
    if (listed == library.getSamples())
    {
        work.release(std::move(made));
        return;
    }

    // What the scanner found while they were being made, which they may have missed.
    for (const auto& uuid : std::exchange(foundWhileBuilding, {}))
        if (const auto known = analysisCache.find(uuid))
            for (auto [match, end] = made->byUuid.equal_range(uuid); match != end; ++match)
                match->second->learn(known->seconds, known->analysis);

    // The rows point into the old entries, which go on the other thread, and are made again at once.
    rows.clear();
    work.release(std::exchange(entries, std::move(*made)));
    // Only after the swap, because forEntriesOf looks the uuids up in the current entries.
    for (const auto& uuid : newUuids)
        forEntriesOf(uuid, [this](const auto& entry) { noteUnscanned(entry); });
    work.release(std::exchange(listed, std::move(samples)));
    // Refills the rows, and brings the new entries up to date if the library has changed since
    // they were begun.
    rebuildBrowserList();
    if (onCaughtUp)
        onCaughtUp();
}

/** In the order of their names, and those of one name in the library's order. False when a uuid has more than one
    entry, which only a list made afresh sorts out. */
bool BrowserList::changeEntries(const SampleList& samples, const std::set<juce::String>& uuids)
{
    // Checked for all uuids before the first change, so that a refusal leaves the entries whole.
    if (std::ranges::any_of(uuids, [&](const auto& uuid) { return entries.byUuid.count(uuid) > 1; }))
        return false;

    for (const auto& uuid : uuids)
    {
        // An entry leaves the index, the names and the rows before `all` destroys it, so that no
        // pointer to it remains. A changed sample goes this way too and is then made anew from its
        // record.
        if (const auto old = entries.byUuid.find(uuid); old != entries.byUuid.end())
        {
            const BrowserEntry* gone = old->second;
            entries.byUuid.erase(old);
            std::erase(entries.byName, gone);
            std::erase(rows, gone);
            std::erase_if(entries.all, [&](const auto& entry) { return entry.get() == gone; });
        }

        const auto* record = samples.find(uuid);
        if (record == nullptr)
            continue;

        auto entry = std::make_unique<BrowserEntry>(*record);
        if (const auto known = analysisCache.find(uuid))
            entry->learn(known->seconds, known->analysis);

        // Places are those in the new list. An entry that is no longer in it, but has not had its
        // turn in this loop, counts as last.
        const auto placeOf = [&](const BrowserEntry* other)
        {
            const auto* listedAs = other == entry.get() ? record : samples.find(other->descriptor.uuid);
            return listedAs != nullptr ? listedAs->index : samples.size();
        };
        const auto comesBefore = [&](const BrowserEntry* first, const BrowserEntry* second)
        {
            const int order = first->descriptor.name.compareNatural(second->descriptor.name);
            return order != 0 ? order < 0 : placeOf(first) < placeOf(second);
        };
        // Among equal names the place decides: with "Kick" at places 3 and 10, one at place 7 goes
        // between them.
        entries.byName.insert(std::ranges::upper_bound(entries.byName, entry.get(), comesBefore), entry.get());
        entries.byUuid.emplace(uuid, entry.get());
        // Has to come before the move below, which leaves `entry` null.
        noteUnscanned(*entry);
        entries.all.push_back(std::move(entry));
    }
    return true;
}

// Returns a copy, so that the caller needs no lock while another thread stores findings.
std::optional<TypeScanner::Finding> BrowserList::AnalysisCache::find(const juce::String& uuid) const
{
    const std::scoped_lock guard(lock);
    const auto known = findings.find(uuid);
    return known != findings.end() ? std::optional(known->second) : std::nullopt;
}

void BrowserList::AnalysisCache::store(const TypeScanner::Finding& finding)
{
    const std::scoped_lock guard(lock);
    findings.insert_or_assign(finding.uuid, finding);
}

// Samples can share a uuid, and a change then reaches all of them. `change` must leave the index
// alone, as the loop is walking through it.
void BrowserList::forEntriesOf(const juce::String& uuid, const std::function<void(BrowserEntry&)>& change)
{
    for (auto [match, end] = entries.byUuid.equal_range(uuid); match != end; ++match)
        change(*match->second);
}

juce::String BrowserList::getCountText() const
{
    return juce::String(getNumRows()) + (getNumRows() == 1 ? " Sample" : " Samples");
}

const BrowserEntry* BrowserList::getRow(int row) const
{
    return juce::isPositiveAndBelow(row, getNumRows()) ? rows[static_cast<size_t>(row)] : nullptr;
}

// An empty uuid finds nothing, even if a record has one.
const BrowserEntry* BrowserList::findEntry(const juce::String& uuid) const
{
    const auto match = entries.byUuid.find(uuid);
    return match != entries.byUuid.end() && uuid.isNotEmpty() ? match->second : nullptr;
}

// An unknown uuid gives a null entry, which no row holds, so the answer is none.
std::optional<int> BrowserList::findRow(const juce::String& uuid) const
{
    const auto row = std::ranges::find(rows, findEntry(uuid));
    return row != rows.end() ? std::optional(static_cast<int>(row - rows.begin())) : std::nullopt;
}

std::vector<BrowserList::Folder> BrowserList::getFolders() const
{
    std::map<juce::String, int> counts;
    int numUsers = 0;
    for (const auto& entry : entries.all)
    {
        numUsers += entry->isUser ? 1 : 0;
        if (entry->folder.isNotEmpty())
            ++counts[entry->folder];
    }

    // The first item has no name and counts all of the user's samples, in a folder or not; the
    // sort below leaves it in front. Five samples, two of them in "Drums", give 5 for the nameless
    // item and 2 for "Drums".
    std::vector<Folder> folders{{{}, numUsers}};
    for (const auto& [name, count] : counts)
        folders.push_back({name, count});

    std::ranges::stable_sort(folders.begin() + 1, folders.end(), comesNaturallyBefore, &Folder::name);
    return folders;
}

// The star changes on show at once and is saved on another thread. Entries that share the uuid all
// take the opposite of the state of the one found, so they end up alike.
void BrowserList::toggleFavourite(const juce::String& uuid)
{
    const auto* clicked = findEntry(uuid);
    if (clicked == nullptr)
        return;

    const bool isFavourite = !clicked->isFavourite;
    forEntriesOf(uuid, [=](auto& entry) { entry.isFavourite = isFavourite; });
    if (filter.selectedChips.contains(kFavouritesChip))
        filterBrowserRows();

    // Each save first waits for the one before it, so quick clicks reach the store in their order.
    // The earliest failure is passed along the chain.
    auto save = [uuid, isFavourite, earlier = std::move(favouritesSaved)]() mutable
    {
        const auto earlierOnes = waitFor(earlier);
        const auto thisOne = store().setFavourite(uuid, isFavourite);
        return earlierOnes.failed() ? earlierOnes : thisOne;
    };
    // The old future was moved into the task above. Were it still here, assigning over it would
    // block until its save had ended.
    favouritesSaved = std::async(std::launch::async, std::move(save));
}

juce::Result BrowserList::revertUnsavedFavourites()
{
    // A wait of zero seconds only asks whether the save has ended, so this call does not hold up
    // its thread for one still running.
    const bool isKnown =
        favouritesSaved.valid() && favouritesSaved.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (isKnown)
        if (auto saved = favouritesSaved.get(); saved.failed())
        {
            // The future is empty by now, so the rebuild finds nothing to wait for and leaves this
            // result in place. It is handed out once below, as is a failure that an earlier
            // rebuild came across.
            favouritesUnsaved = std::move(saved);
            rebuildBrowserList();
        }
    return std::exchange(favouritesUnsaved, juce::Result::ok());
}

juce::Result BrowserList::editDescriptor(const juce::String& uuid,
                                         const std::function<void(ZOR_SampleDescriptor&)>& change)
{
    // `change` may run twice, here and on the loaded sample's copy, so it must give the same
    // outcome each time.
    auto saved = library.changeSample(uuid, change);

    // The loaded sample has a copy of its record, from which a later save would undo the change.
    if (const auto loaded = library.getCurrentSample(); saved.wasOk() && loaded != nullptr)
        if (auto record = loaded->getDescriptor(); record.uuid == uuid)
        {
            change(record);
            loaded->setDescriptor(record);
        }

    rebuildBrowserList();
    return saved;
}

void BrowserList::startScanning(int firstRow)
{
    std::deque<ZOR_SampleDescriptor> queue;
    std::unordered_set<const BrowserEntry*> isQueued;
    const auto enqueue = [&](const BrowserEntry* entry)
    {
        if (entry->analysis == nullptr && isQueued.insert(entry).second)
            queue.push_back(entry->descriptor);
    };

    // Rows from firstRow down come first, then everything else by name. The set keeps an entry
    // from being queued twice, and the clamp makes a firstRow past the end add no rows.
    std::for_each(rows.begin() + std::clamp(firstRow, 0, getNumRows()), rows.end(), enqueue);
    std::ranges::for_each(entries.byName, enqueue);
    scanner.scan(std::move(queue));
    // The queue already covers every entry without an analysis, so scanNewEntries has nothing left
    // to add.
    unscanned.clear();
}

void BrowserList::noteUnscanned(const BrowserEntry& entry)
{
    if (entry.analysis == nullptr)
        unscanned.push_back(entry.descriptor);
}

void BrowserList::scanNewEntries()
{
    if (!unscanned.empty())
        scanner.scanToo(std::exchange(unscanned, {}));
}

bool BrowserList::applyFindings()
{
    std::ranges::move(scanner.takeFindings(), std::back_inserter(findingsWaiting));
    if (findingsWaiting.empty())
        return false;

    // A scanner that reads analysis files finds thousands in the time between two calls.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + kFindingsBudgetMs;
    // At least one finding is taken in on each call, so the queue shrinks even when time is short.
    // Those left over stay in findingsWaiting for the next call.
    do
    {
        const auto& finding = findingsWaiting.front();
        // Stored before the uuid is noted, because takeEntries looks noted uuids up in the cache.
        analysisCache.store(finding);
        if (building != nullptr)
            foundWhileBuilding.add(finding.uuid);
        forEntriesOf(finding.uuid, [&](auto& entry) { entry.learn(finding.seconds, finding.analysis); });
        // Comes last, since `finding` refers to the element that this removes.
        findingsWaiting.pop_front();
    } while (!findingsWaiting.empty() && juce::Time::getMillisecondCounterHiRes() < deadline);

    // Lengths, types and styles decide which rows pass and in which order only when a chip, a word or a sort asks.
    if (filter.hasActiveFilters() || filter.sortMode != BrowserFilter::SortMode::name)
        filterBrowserRows();
    return true;
}
} // namespace zor
