#pragma once

namespace test
{
/** Counts the calls that this thread makes to the allocator, frees included, while the watch lives. */
class AllocationWatch
{
public:
    AllocationWatch();
    int calls() const;

private:
    int callsAtStart;
};
} // namespace test
