#include "library/SampleList.h"

#include <map>

namespace zor
{
SampleList::SampleList(std::vector<ZOR_SampleDescriptor> rows)
{
    // There are far fewer tags than rows, so grouping beats sorting.
    std::map<juce::String, std::vector<ZOR_SampleDescriptor*>> rowsByTag;
    for (auto& row : rows)
        rowsByTag[row.primaryTag].push_back(&row);

    records.reserve(rows.size());
    indexByUuid.reserve(rows.size());
    for (const auto& [tag, group] : rowsByTag)
    {
        for (auto* row : group)
        {
            row->index = size();
            indexByUuid.emplace(row->uuid, row->index);
            records.push_back(std::move(*row));
        }
    }
}

const ZOR_SampleDescriptor* SampleList::at(int index) const
{
    return juce::isPositiveAndBelow(index, size()) ? &records[static_cast<size_t>(index)] : nullptr;
}

const ZOR_SampleDescriptor* SampleList::find(const juce::String& uuid) const
{
    const auto entry = indexByUuid.find(uuid);
    return entry != indexByUuid.end() ? at(entry->second) : nullptr;
}
} // namespace zor
