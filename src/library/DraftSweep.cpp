/*
 * Clears leftovers in one pass on a low-priority thread that starts with the object. Scratch
 * folders go first, then an unfinished relocation and the journalled drafts, and last comes the
 * walk through the given folders. The destructor asks the thread to stop and waits for it.
 */
#include "library/DraftSweep.h"

#include "library/FileManager.h"
#include "library/database/SqlConnection.h"
#include "library/imported/CopyJournal.h"
#include "platform/Folders.h"
#include "platform/SafeWrite.h"
#include "platform/ScratchFolder.h"
#include "platform/Threads.h"

namespace zor
{
DraftSweep::DraftSweep(juce::Array<juce::File> foldersToSweep, juce::File folderOfScratchFolders)
    : Thread("Quarvo draft sweep"),
      folders(std::move(foldersToSweep)),
      scratchFolders(std::move(folderOfScratchFolders))
{
    startThread(Priority::low);
}

DraftSweep::~DraftSweep()
{
    stopThread(kWaitForever);
}

void DraftSweep::run()
{
    removeAbandonedScratchFolders(scratchFolders);
    if (const auto copies = SqlConnection::scratchFolders(); copies != juce::File())
        removeAbandonedScratchFolders(copies);
    rollBackUnfinishedRelocation();
    ZOR_FileManager::getInstance()->drafts.sweep();

    // A folder that lies inside another is walked with it.
    for (const auto& folder : folders)
    {
        // True at any depth, but not for the folder itself: of /a and /a/b only /a is walked.
        const bool isInsideAnother =
            std::ranges::any_of(folders, [&](const auto& other) { return folder.isAChildOf(other); });
        if (isInsideAnother)
            continue;

        const auto visit = [this](const juce::File& entry, EntryKind kind)
        {
            if (kind == EntryKind::file)
                removeDraftIfAbandoned(entry);
            return !threadShouldExit();
        };
        // A walk that was cut short ends the whole sweep.
        if (!walkFolder(folder, visit))
            return;
    }
}
} // namespace zor
