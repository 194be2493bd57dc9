#pragma once

#include <algorithm>
#include <vector>

namespace zor
{
/** The recent past of a signal, in one piece, so that its readers need no wrapping index. New values are appended
    until the storage is full; then the part that is still needed moves back to the front. */
template <typename Value>
class History
{
public:
    /** Allocates and clears. */
    void prepare(int valuesToKeep, int largestAppend)
    {
        kept = valuesToKeep;
        storage.resize(2 * (static_cast<size_t>(kept) + static_cast<size_t>(largestAppend)));
        clear();
    }

    void clear()
    {
        std::fill_n(storage.begin(), kept, Value{});
        end = kept;
    }

    /** Returns where the copies of `values` lie. The kept past lies before them, at negative indices. */
    Value* append(const Value* values, int count)
    {
        if (end + count > static_cast<int>(storage.size()))
        {
            std::copy_n(storage.begin() + (end - kept), kept, storage.begin());
            end = kept;
        }

        Value* const newest = storage.data() + end;
        std::copy_n(values, count, newest);
        end += count;
        return newest;
    }

private:
    std::vector<Value> storage;
    int kept = 0;
    int end = 0;
};
} // namespace zor
