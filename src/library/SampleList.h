#pragma once

#include "library/SampleDescriptor.h"

#include <unordered_map>
#include <vector>

namespace zor
{
/** The library's records at one moment, ordered by tag. It never changes, so any thread may read it. */
class SampleList
{
public:
    SampleList() = default;

    /** Rows with the same tag keep their order. */
    explicit SampleList(std::vector<ZOR_SampleDescriptor> rows);

    int size() const { return static_cast<int>(records.size()); }
    auto begin() const { return records.begin(); }
    auto end() const { return records.end(); }

    /** Null outside the list. */
    const ZOR_SampleDescriptor* at(int index) const;

    /** The first record with this uuid, or null. */
    const ZOR_SampleDescriptor* find(const juce::String& uuid) const;

private:
    std::vector<ZOR_SampleDescriptor> records;
    std::unordered_map<juce::String, int> indexByUuid;
};
} // namespace zor
