#pragma once

#include <juce_core/juce_core.h>

namespace zor
{
/** Removes, once, the drafts that an instance left behind in the library and the banks when it died in the middle
    of a copy: half files that nobody will finish. Drafts that a running instance is writing stay.

    It works on a thread of its own, since the library can hold many thousands of files, and stops within one entry
    when it is deleted. Made and deleted on the message thread. */
class DraftSweep : private juce::Thread
{
public:
    explicit DraftSweep(juce::Array<juce::File> foldersToSweep);
    ~DraftSweep() override;

private:
    void run() override;

    const juce::Array<juce::File> folders;
};
} // namespace zor
