#include "library/imported/Relocation.h"

#include "library/SampleManager.h"
#include "library/imported/CopyJournal.h"
#include "library/imported/RelocationPlan.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"

#include <map>

namespace zor
{
namespace
{
constexpr auto kNothingMoved = " Nothing was moved.";

void removeInnermostFirst(const std::vector<juce::File>& folders)
{
    std::for_each(folders.rbegin(), folders.rend(), removeFolderIfEmpty);
}

class Relocation
{
public:
    Relocation(ImportRun& importRun, const RelocationPlan& relocationPlan) : run(importRun), plan(relocationPlan) {}

    [[nodiscard]] bool copyFiles();
    [[nodiscard]] bool switchFolder();
    void deleteSources();

private:
    struct RowChanges
    {
        std::vector<ZOR_SampleDescriptor> original, linkedToOldFile, moved;
    };

    bool copy(const RelocationPlan::Item& item);
    void rollBackCopies();
    RowChanges planRowChanges(const std::vector<ZOR_SampleDescriptor>& rows) const;

    ImportRun& run;
    const RelocationPlan& plan;
    std::vector<juce::File> copiedFiles, createdFolders;
    CopyJournal journal;
};

bool Relocation::copyFiles()
{
    run.beginStage(ImportStatus::moving, plan.items.size());
    for (const auto& item : plan.items)
    {
        if (run.shouldStop() || (item.needsCopy && !copy(item)))
            break;
        ++run.progressDone;
    }

    if (const auto flushed = run.results.wentThrough() ? flushFileSystem(plan.newFolder) : juce::Result::ok();
        flushed.failed())
        run.failToSave(flushed);
    if (run.results.wentThrough() && !run.shouldStop())
        return true;

    rollBackCopies();
    return false;
}

bool Relocation::copy(const RelocationPlan::Item& item)
{
    const auto numKnown = std::ssize(createdFolders);
    for (auto folder = item.destination.getParentDirectory(); !folder.exists() && !folder.isRoot();
         folder = folder.getParentDirectory())
        createdFolders.insert(createdFolders.begin() + numKnown, folder);

    const bool noted = std::all_of(createdFolders.begin() + numKnown, createdFolders.end(),
                                   [&](const auto& folder) { return journal.noteFolder(folder); }) &&
                       journal.noteCopy(item.source, item.destination);
    if (!noted || copyFileSafely(item.source, item.destination, IfExists::fail, Flush::later,
                                 &ZOR_FileManager::getInstance()->drafts)
                      .failed())
    {
        run.failToCopy(item.source, kNothingMoved);
        return false;
    }
    copiedFiles.push_back(item.destination);
    return true;
}

void Relocation::rollBackCopies()
{
    for (const auto& file : copiedFiles)
        file.deleteFile();
    removeInnermostFirst(createdFolders);
    journal.close();
}

/** Rows are matched with the plan by the file that they really name: a linked row can name one in the old folder,
    and an imported row can reach through a symbolic link to one that is not moved. */
Relocation::RowChanges Relocation::planRowChanges(const std::vector<ZOR_SampleDescriptor>& rows) const
{
    std::map<juce::File, juce::String> newStoredPaths;
    for (const auto& item : plan.items)
        newStoredPaths[item.source] = kImportedPathPrefix + pathBelow(plan.newFolder, item.destination);

    RowChanges changes;
    for (const auto& row : rows)
    {
        const auto file = canonicalFile(ZOR_SampleManager::getSampleFile(row));
        const auto newPath = newStoredPaths.find(file);
        const bool isMoved = newPath != newStoredPaths.end();
        if (!file.existsAsFile() || (isMoved && row.isImported() && newPath->second == row.local_path))
            continue;

        if (row.isImported())
        {
            changes.original.push_back(row);
            changes.linkedToOldFile.emplace_back(row).linkTo(file);
        }
        if (isMoved)
            changes.moved.emplace_back(row).setStoredPath(newPath->second);
    }
    return changes;
}

bool Relocation::switchFolder()
{
    auto& files = *ZOR_FileManager::getInstance();
    const auto rows = run.readRows();
    const auto changes = rows ? planRowChanges(*rows) : RowChanges();

    if (!rows || !run.saveLocations(changes.linkedToOldFile) || files.setImportedFolder(plan.newFolder).failed())
    {
        run.results.errorText = juce::String("Couldn't save the new folder.") + kNothingMoved;
        rollBackCopies();
        run.saveLocations(changes.original);
        return false;
    }

    // From here on the copies are the library's. Once the rows name them, a death leaves the journal to say that
    // the old files are to go; before, it leaves them where they are.
    if (const auto flushed = run.saveLocations(changes.moved) ? flushFileSystem(files.dataFolder) : juce::Result::ok();
        flushed.failed())
        run.failToSave(flushed);
    if (!run.results.errorText.isEmpty() || !journal.noteMoved(plan.oldFolder, plan.newFolder))
        journal.close();
    return run.results.errorText.isEmpty();
}

void Relocation::deleteSources()
{
    // A file that was written to since it was copied is no longer the same as its copy.
    for (const auto& item : plan.items)
        if (stampOf(item.source) == item.sourceStamp && item.destination.existsAsFile() &&
            !isSameEntry(item.source.getParentDirectory(), item.destination.getParentDirectory()))
            item.source.deleteFile();

    removeEmptiedFolders(plan.oldFolder);
    journal.close();
}
} // namespace

void relocateImportedFolder(ImportRun& run, const juce::File& newFolder, const std::function<void()>& onSwitched)
{
    // Planned afresh: the user may have taken hours to agree, and both folders may have changed.
    rollBackUnfinishedRelocation();
    const auto plan = planRelocation(run, newFolder);
    if (plan.rejectionText.isNotEmpty())
        run.results.errorText = plan.rejectionText;

    Relocation relocation(run, plan);
    if (!run.results.wentThrough() || !relocation.copyFiles() || !relocation.switchFolder())
        return;

    onSwitched();
    relocation.deleteSources();
    run.results.moved = plan.rowsFound;
    addNewFiles(run, plan.filesToAdd);
}
} // namespace zor
