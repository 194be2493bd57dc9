#pragma once

#include <juce_core/juce_core.h>

namespace zor
{
/** A claim on a folder that only one holder has at a time, in this process or any other. It writes nothing, and the
    system gives it up for a process that dies. */
class FolderLock
{
public:
    /** Does not wait. */
    explicit FolderLock(const juce::File& folder);
    ~FolderLock();

    /** False only when somebody else holds it: a file system without locks keeps nobody out. */
    bool isGranted() const { return granted; }

    /** Whether the system itself granted it, which proves that nobody else holds it. */
    bool isProvenFree() const { return locked; }

private:
    const int descriptor;
    const bool locked;
    const bool granted;

    JUCE_DECLARE_NON_COPYABLE(FolderLock)
};
} // namespace zor
