/*
 * Counts allocator calls per thread, through the sanitizer's hooks or by replacing malloc and its
 * kin, and lets a watch report the difference since its construction.
 */
#include "support/AllocationWatch.h"

#include <cstddef>

namespace
{
// Needs no constructor to run, so it can be counted up from the earliest malloc on.
thread_local int allocatorCalls = 0;
}

// The watch sits at malloc and not at operator new, because the framework's buffers call malloc themselves.
#if QUARVO_SANITIZED
extern "C"
{
    void __sanitizer_malloc_hook(const volatile void*, size_t)
    {
        ++allocatorCalls;
    }
    void __sanitizer_free_hook(const volatile void*)
    {
        ++allocatorCalls;
    }
}
#else
extern "C"
{
    void* __libc_malloc(size_t);
    void* __libc_calloc(size_t, size_t);
    void* __libc_realloc(void*, size_t);
    void __libc_free(void*);

    void* malloc(size_t size) noexcept
    {
        return ++allocatorCalls, __libc_malloc(size);
    }
    void* calloc(size_t count, size_t size) noexcept
    {
        return ++allocatorCalls, __libc_calloc(count, size);
    }
    void* realloc(void* block, size_t size) noexcept
    {
        return ++allocatorCalls, __libc_realloc(block, size);
    }

    void free(void* block) noexcept
    {
        // Freeing null does nothing, so it does not count.
        allocatorCalls += block != nullptr ? 1 : 0;
        __libc_free(block);
    }
}
#endif

namespace test
{
AllocationWatch::AllocationWatch() : callsAtStart(allocatorCalls) {}

// Meaningful only on the thread that made the watch.
int AllocationWatch::calls() const
{
    return allocatorCalls - callsAtStart;
}
} // namespace test
