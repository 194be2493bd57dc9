#include "library/browser/BrowserList.h"

#include "library/database/PersistentStore.h"

namespace zor
{
namespace
{
ZOR_PersistentStore& store()
{
    return *ZOR_PersistentStore::getInstance();
}

bool comesNaturallyBefore(const juce::String& first, const juce::String& second)
{
    return first.compareNatural(second) < 0;
}

/** A success too when there is nothing to wait for. */
juce::Result waitFor(std::future<juce::Result>& saved)
{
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

void BrowserList::rebuildBrowserList()
{
    if (const auto samples = library.getSamples(); samples != listed)
    {
        if (std::exchange(listed, samples) == nullptr)
            scanner.removeLeftovers(uuidsOf(*samples));
        makeEntries();
    }

    waitFor(favouritesSaved);
    for (auto& entry : entries)
        entry.isFavourite = false;
    for (const auto& uuid : store().getFavouriteUuids())
        forEntriesOf(uuid, [](auto& entry) { entry.isFavourite = true; });

    recentUuids = uuidsOf(store().getRecentSamples());
    filterBrowserRows();
}

void BrowserList::makeEntries()
{
    entries = std::vector<BrowserEntry>(listed->begin(), listed->end());
    entriesByUuid.clear();
    entriesByUuid.reserve(entries.size());
    entriesByName.clear();

    for (auto& entry : entries)
    {
        entriesByUuid.emplace(entry.descriptor.uuid, &entry);
        entriesByName.push_back(&entry);
        if (const auto known = analysisCache.find(entry.descriptor.uuid); known != analysisCache.end())
            entry.learn(known->second.seconds, known->second.analysis);
    }

    std::ranges::stable_sort(
        entriesByName, comesNaturallyBefore, [](const auto* entry) -> auto& { return entry->descriptor.name; });
}

void BrowserList::forEntriesOf(const juce::String& uuid, const std::function<void(BrowserEntry&)>& change)
{
    for (auto [match, end] = entriesByUuid.equal_range(uuid); match != end; ++match)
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

const BrowserEntry* BrowserList::findEntry(const juce::String& uuid) const
{
    const auto match = entriesByUuid.find(uuid);
    return match != entriesByUuid.end() && uuid.isNotEmpty() ? match->second : nullptr;
}

std::optional<int> BrowserList::findRow(const juce::String& uuid) const
{
    const auto row = std::ranges::find(rows, findEntry(uuid));
    return row != rows.end() ? std::optional(static_cast<int>(row - rows.begin())) : std::nullopt;
}

std::vector<BrowserList::Folder> BrowserList::getFolders() const
{
    std::map<juce::String, int> counts;
    for (const auto& entry : entries)
        if (entry.folder.isNotEmpty())
            ++counts[entry.folder];

    std::vector<Folder> folders{{{}, static_cast<int>(std::ranges::count(entries, true, &BrowserEntry::isUser))}};
    for (const auto& [name, count] : counts)
        folders.push_back({name, count});

    std::ranges::stable_sort(folders.begin() + 1, folders.end(), comesNaturallyBefore, &Folder::name);
    return folders;
}

void BrowserList::toggleFavourite(const juce::String& uuid)
{
    const auto* clicked = findEntry(uuid);
    if (clicked == nullptr)
        return;

    const bool isFavourite = !clicked->isFavourite;
    forEntriesOf(uuid, [=](auto& entry) { entry.isFavourite = isFavourite; });
    if (filter.selectedChips.contains(kFavouritesChip))
        filterBrowserRows();

    auto save = [uuid, isFavourite, earlier = std::move(favouritesSaved)]() mutable
    {
        const auto earlierOnes = waitFor(earlier);
        const auto thisOne = store().setFavourite(uuid, isFavourite);
        return earlierOnes.failed() ? earlierOnes : thisOne;
    };
    favouritesSaved = std::async(std::launch::async, std::move(save));
}

juce::Result BrowserList::revertUnsavedFavourites()
{
    const bool isKnown =
        favouritesSaved.valid() && favouritesSaved.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    auto saved = isKnown ? favouritesSaved.get() : juce::Result::ok();
    if (saved.failed())
        rebuildBrowserList();
    return saved;
}

juce::Result BrowserList::editDescriptor(const juce::String& uuid,
                                         const std::function<void(ZOR_SampleDescriptor&)>& change)
{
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
    std::vector<bool> isQueued(entries.size());
    const auto enqueue = [&](const BrowserEntry* entry)
    {
        auto queued = isQueued[static_cast<size_t>(entry - entries.data())];
        if (entry->analysis == nullptr && !queued)
            queue.push_back(entry->descriptor);
        queued = true;
    };

    std::for_each(rows.begin() + std::clamp(firstRow, 0, getNumRows()), rows.end(), enqueue);
    std::ranges::for_each(entriesByName, enqueue);
    scanner.scan(std::move(queue));
}

bool BrowserList::applyFindings()
{
    const auto findings = scanner.takeFindings();
    for (const auto& finding : findings)
    {
        analysisCache.insert_or_assign(finding.uuid, finding);
        forEntriesOf(finding.uuid, [&](auto& entry) { entry.learn(finding.seconds, finding.analysis); });
    }

    if (!findings.empty())
        filterBrowserRows();
    return !findings.empty();
}
} // namespace zor
