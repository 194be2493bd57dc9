#pragma once

#include "platform/SafeWrite.h"

#include <juce_core/juce_core.h>

namespace zor
{
/** Removes, once, what an instance left behind when it died: the drafts of half copies in the library and the banks,
    the scratch folders of exports and imports, and the copies of a relocation that did not finish. What a running
   instance is writing stays, and no link is followed.

    It works on a thread of its own, since the library can hold many thousands of files, and stops within one entry
    when it is deleted. Made and deleted on the message thread. */
class DraftSweep : private juce::Thread
{
public:
    /** Takes what it needs of the file manager here, since its thread may outlive the manager in tests. */
    DraftSweep(juce::Array<juce::File> foldersToSweep, juce::File folderOfScratchFolders);
    ~DraftSweep() override;

private:
    void run() override;

    const juce::Array<juce::File> folders;
    const juce::File scratchFolders;
    const juce::File dataFolder;
    const juce::File importedFolder;
    const DraftJournal drafts;
};
} // namespace zor
