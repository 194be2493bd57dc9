/*
 * Builds unchanging lists of sample records, grouped by tag, with an index from uuid to position.
 * Grouped records go through takeGroups, which numbers them and fills the index; withRows skips
 * that when no record has to move. A new list gets its own version and carries the latest steps
 * that led to it, which changesSince joins to tell a view what to refresh. Lists share records
 * through const pointers, so a changed record is replaced by a copy.
 */
#include "library/SampleList.h"

#include <map>

namespace zor
{
namespace
{
/** As many changes as a view of the list may fall behind by and still catch up with them alone. */
constexpr size_t kKeptSteps = 32;

std::uint64_t makeVersion()
{
    // Atomic, because lists may be made on several threads at once.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

using Groups = std::map<juce::String, std::vector<std::shared_ptr<const ZOR_SampleDescriptor>>>;

std::vector<std::vector<std::shared_ptr<const ZOR_SampleDescriptor>>> valuesOf(Groups groups)
{
    std::vector<std::vector<std::shared_ptr<const ZOR_SampleDescriptor>>> values;
    // The map walks its tags in ascending order, which is what orders the list by tag.
    for (auto& [tag, group] : groups)
        values.push_back(std::move(group));
    return values;
}
} // namespace

SampleList::SampleList() : version(makeVersion()), indexByUuid(std::make_shared<Index>()) {}

SampleList::SampleList(std::vector<ZOR_SampleDescriptor> rows) : version(makeVersion())
{
    // There are far fewer tags than rows, so grouping beats sorting.
    Groups groups;
    for (auto& row : rows)
        groups[row.primaryTag].push_back(std::make_shared<const ZOR_SampleDescriptor>(std::move(row)));
    takeGroups(valuesOf(std::move(groups)));
}

void SampleList::takeGroups(std::vector<std::vector<Record>> groups)
{
    auto index = std::make_shared<Index>();
    for (auto& group : groups)
    {
        for (auto& record : group)
        {
            // The next free slot. When the record at 3 leaves, those before it are shared as they
            // are, and those after it are copied with an index one lower, because older lists
            // still hold the originals.
            const int position = size();
            if (record->index != position)
            {
                auto moved = std::make_shared<ZOR_SampleDescriptor>(*record);
                moved->index = position;
                record = std::move(moved);
            }
            // For a repeated uuid, emplace keeps the first position, as find promises. This comes
            // before the move, which empties `record`.
            index->emplace(record->uuid, position);
            records.push_back(std::move(record));
        }
    }
    indexByUuid = std::move(index);
}

SampleList SampleList::withRows(const std::vector<ZOR_SampleDescriptor>& rows, const std::set<int>& goneIds) const
{
    SampleList changed;
    std::set<juce::String> uuids;
    std::map<int, const ZOR_SampleDescriptor*> rowsById;
    for (const auto& row : rows)
    {
        rowsById[row.id] = &row;
        uuids.insert(row.uuid);
    }

    // Where each row stays in its place, the other records and the index of uuids are those of this list.
    std::vector<std::pair<size_t, const ZOR_SampleDescriptor*>> inPlace;
    for (size_t position = 0; position < records.size(); ++position)
    {
        const auto& record = *records[position];
        if (goneIds.contains(record.id))
            uuids.insert(record.uuid);
        if (const auto row = rowsById.find(record.id); row != rowsById.end())
        {
            // The old uuid counts as changed too, in case the row now has another.
            uuids.insert(record.uuid);
            if (row->second->primaryTag == record.primaryTag && row->second->uuid == record.uuid)
                inPlace.emplace_back(position, row->second);
        }
    }

    // A new row, or one with another tag or uuid, is missing from inPlace: of three rows with one
    // new, only two are there, and the list is grouped again.
    if (goneIds.empty() && inPlace.size() == rows.size())
    {
        changed.records = records;
        changed.indexByUuid = indexByUuid;
        for (const auto& [position, row] : inPlace)
        {
            auto record = std::make_shared<ZOR_SampleDescriptor>(*row);
            record->index = static_cast<int>(position);
            changed.records[position] = std::move(record);
        }
    }
    else
    {
        Groups groups;
        std::vector<Record>* group = nullptr;
        for (const auto& record : records)
        {
            if (goneIds.contains(record->id) || rowsById.contains(record->id))
                continue;
            // Records with the same tag are neighbours, so the map is searched once per run of
            // them. Its values stay where they are when other tags are added.
            if (group == nullptr || group->back()->primaryTag != record->primaryTag)
                group = &groups[record->primaryTag];
            group->push_back(record);
        }
        for (const auto& row : rows)
        {
            auto& members = groups[row.primaryTag];
            // Relies on the group being in the order of ids: among 2, 4 and 7, row 5 goes in
            // before 7.
            const auto after = std::ranges::upper_bound(members, row.id, {}, [](const auto& r) { return r->id; });
            members.insert(after, std::make_shared<const ZOR_SampleDescriptor>(row));
        }
        changed.takeGroups(valuesOf(std::move(groups)));
    }

    changed.steps = steps;
    changed.steps.push_back({version, std::move(uuids)});
    // A view that is 33 changes behind no longer finds its version here, and changesSince gives it
    // nothing to catch up with.
    if (changed.steps.size() > kKeptSteps)
        changed.steps.erase(changed.steps.begin());
    return changed;
}

const ZOR_SampleDescriptor* SampleList::at(int index) const
{
    return juce::isPositiveAndBelow(index, size()) ? records[static_cast<size_t>(index)].get() : nullptr;
}

const ZOR_SampleDescriptor* SampleList::find(const juce::String& uuid) const
{
    const auto entry = indexByUuid->find(uuid);
    return entry != indexByUuid->end() ? at(entry->second) : nullptr;
}

std::optional<std::set<juce::String>> SampleList::changesSince(const SampleList& earlier) const
{
    if (earlier.version == version)
        return std::set<juce::String>();

    // When lists 1, 2 and 3 were each made from the one before, list 3 has steps from 1 and from
    // 2; asked about 2, it gives the second step alone.
    const auto first = std::ranges::find(steps, earlier.version, &Step::from);
    if (first == steps.end())
        return std::nullopt;

    std::set<juce::String> uuids;
    for (auto step = first; step != steps.end(); ++step)
        uuids.insert(step->uuids.begin(), step->uuids.end());
    return uuids;
}
} // namespace zor
