#pragma once

#include "library/SampleDescriptor.h"

#include <set>
#include <unordered_map>
#include <vector>

namespace zor
{
/** The library's records at one moment, ordered by tag. It never changes, so any thread may read it.

    A list made from another by changing a few rows shares the records that stayed as they were, and knows which
    uuids it changed, so that views of the list can catch up with those alone. */
class SampleList
{
public:
    SampleList();

    /** Rows with the same tag keep their order. */
    explicit SampleList(std::vector<ZOR_SampleDescriptor> rows);

    /** This list with the rows as the database has them now: those with the id of one of its records take its
        place, the others are added, and the records of `goneIds` leave. Rows with the same tag stay in the order of
        their ids, as the database gives them. */
    SampleList withRows(const std::vector<ZOR_SampleDescriptor>& rows, const std::set<int>& goneIds = {}) const;

    int size() const { return static_cast<int>(records.size()); }

    class Iterator
    {
    public:
        using Base = std::vector<std::shared_ptr<const ZOR_SampleDescriptor>>::const_iterator;
        using value_type = ZOR_SampleDescriptor;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(Base position) : at(position) {}
        const ZOR_SampleDescriptor& operator*() const { return **at; }
        const ZOR_SampleDescriptor* operator->() const { return at->get(); }
        Iterator& operator++()
        {
            ++at;
            return *this;
        }
        Iterator operator++(int) { return Iterator(at++); }
        bool operator==(const Iterator&) const = default;

    private:
        Base at{};
    };

    Iterator begin() const { return Iterator(records.begin()); }
    Iterator end() const { return Iterator(records.end()); }

    /** Null outside the list. */
    const ZOR_SampleDescriptor* at(int index) const;

    /** The first record with this uuid, or null. */
    const ZOR_SampleDescriptor* find(const juce::String& uuid) const;

    /** The uuids whose records differ from those of `earlier`, when this list was made from it by changing rows;
        none when that is not known, as for a list read afresh. */
    std::optional<std::set<juce::String>> changesSince(const SampleList& earlier) const;

private:
    using Record = std::shared_ptr<const ZOR_SampleDescriptor>;
    using Index = std::unordered_map<juce::String, int>;

    /** The uuids that one list changed of the list that it was made from. */
    struct Step
    {
        std::uint64_t from;
        std::set<juce::String> uuids;
    };

    void takeGroups(std::vector<std::vector<Record>> groups);

    std::uint64_t version;
    std::vector<Record> records;
    std::shared_ptr<const Index> indexByUuid;
    std::vector<Step> steps; ///< the last few, oldest first
};
} // namespace zor
