/*
 * Works out what a move of the Imported folder would involve, and refuses it when the new folder
 * is unsuitable or too small. planRelocation() tests the folder first, then reads the rows and
 * scans both folders. The steps after that share the set `named`, so their order matters:
 * countRows() fills it with the paths that rows will name, planItems() takes out those whose files
 * must get another name, and planAdditions() takes audio that is not in it for new.
 */
#include "library/imported/RelocationPlan.h"

#include "library/imported/CopyJournal.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"

#include <set>

namespace zor
{
namespace
{
constexpr juce::int64 kFreeSpaceMarginBytes = 64 * 1024 * 1024;
constexpr auto kCannotSaveText = "Quarvo can't save files in that folder.";

using Paths = std::set<juce::String>;

bool canWriteInto(const juce::File& folder)
{
    // Noted first, so that a death in the middle leaves nothing here for good. Where the data folder cannot be
    // written, nothing could be moved either.
    const auto probe = freeName(childNamed(folder, ".quarvo-write-test.tmp"));
    CopyJournal journal;
    std::ignore = journal.noteFile(probe);
    const auto write = [](juce::OutputStream& out) { return out.writeText("x", false, false, nullptr); };
    // A folder that lets a file be written but not deleted fails as well.
    const bool written =
        writeFileSafely(probe, write, IfExists::replace, Flush::now, &ZOR_FileManager::getInstance()->drafts).wasOk() &&
        probe.deleteFile();
    journal.close();
    return written;
}

// Gives an empty text when the folder will do. The comparisons come first, so a folder that they
// reject is neither created nor written to.
juce::String findObjection(const juce::File& oldFolder, const juce::File& newFolder)
{
    const auto& files = *ZOR_FileManager::getInstance();
    if (isSameEntry(newFolder, oldFolder))
        return "This is already your Imported folder.";
    if (foldersOverlap(newFolder, oldFolder))
        return "Choose a folder that is not inside, or around, your current Imported folder.";
    // The default folder is exempt, which keeps the way back to it open.
    if (!isSameEntry(newFolder, files.getDefaultImportedFolder()) && foldersOverlap(newFolder, files.libraryFolder))
        return "Choose a folder outside the Quarvo library.";
    // Succeeds for a folder that exists already. One that is made here stays, even if the plan is
    // rejected later.
    if (newFolder.createDirectory().failed() || !newFolder.isDirectory())
        return "Quarvo can't create that folder.";
    return canWriteInto(newFolder) ? "" : kCannotSaveText;
}

juce::String findLackOfRoom(const RelocationPlan& plan)
{
    const auto freeBytes = plan.newFolder.getBytesFreeOnVolume();
    // A volume that reports no free space figure is not refused. Otherwise the margin comes on
    // top: 100 MB of samples need 164 MB free, and exactly that much is enough.
    if (freeBytes <= 0 || freeBytes >= plan.bytesToCopy + kFreeSpaceMarginBytes)
        return {};
    return "There isn't enough room there: your samples need " +
           juce::File::descriptionOfSizeInBytes(plan.bytesToCopy) + " and only " +
           juce::File::descriptionOfSizeInBytes(freeBytes) + " is free.";
}

/** Gives the paths in the new folder that rows will name once it is the Imported folder. */
Paths countRows(RelocationPlan& plan, const std::vector<ZOR_SampleDescriptor>& rows)
{
    const auto& files = *ZOR_FileManager::getInstance();
    // The folder as it is set, unlike plan.oldFolder, whose links are resolved.
    const auto importedFolder = files.getImportedFolder();

    Paths named;
    for (const auto& row : rows)
    {
        // Audio in the new folder that is already linked must not be added a second time.
        if (row.isLinked())
            named.insert(row.linkPath);
        if (!row.isImported())
            continue;

        const auto file = files.resolveStoredPath(row.local_path);
        ++(file.existsAsFile() ? plan.rowsFound : plan.rowsMissing);
        // Missing files are named too. If the row for Bass/a.wav has lost its file and the new
        // folder holds a Bass/a.wav, that one will be the row's and is not added as new.
        named.insert(counterpartIn(plan.newFolder, file, importedFolder).getFullPathName());
    }
    return named;
}

/** A link among the new folder's sub-folders could lead anywhere, even back to the files that are to be deleted. */
bool leadsThroughLink(const juce::File& destination, const juce::File& newFolder)
{
    // `destination` must lie below `newFolder`, or the climb would never end. `newFolder` itself
    // is not tested.
    for (auto folder = destination.getParentDirectory(); folder != newFolder; folder = folder.getParentDirectory())
        if (folder.isSymbolicLink())
            return true;
    return false;
}

/** Takes the paths of files that get another name out of `named`: those belong to the files that were in the way. */
void planItems(ImportRun& run, RelocationPlan& plan, const std::vector<juce::File>& sources, Paths& named)
{
    // Holds the paths of all sources before any new name is chosen, so that a renamed file cannot
    // take the place of one that comes later in the list.
    auto reserved = named;
    for (const auto& source : sources)
        reserved.insert(counterpartIn(plan.newFolder, source, plan.oldFolder).getFullPathName());

    for (const auto& source : sources)
    {
        if (run.shouldStop())
            return;

        // Stamped before anything is copied. Relocation::deleteSources() compares this stamp and
        // keeps a source that was written to in the meantime.
        RelocationPlan::Item item{source, counterpartIn(plan.newFolder, source, plan.oldFolder), true, stampOf(source)};
        if (leadsThroughLink(item.destination, plan.newFolder))
        {
            // One such destination is enough to refuse the whole move.
            plan.rejectionText = kCannotSaveText;
            return;
        }

        item.needsCopy = !isCopyOf(item.destination, source);
        if (item.needsCopy && nameIsTaken(item.destination))
        {
            // The file in the way thereby becomes an addition if it is audio. The new name need
            // not go into `named`, as no file lies there yet.
            named.erase(item.destination.getFullPathName());
            item.destination = freeName(item.destination, [&](const juce::File& file)
                                        { return reserved.contains(file.getFullPathName()); });
            // Keeps the next renamed file from getting the same name.
            reserved.insert(item.destination.getFullPathName());
        }

        plan.bytesToCopy += item.needsCopy ? item.sourceStamp.bytes : 0;
        // Sources that need no copy are listed as well, because their rows must change and the old
        // files must go all the same.
        plan.items.push_back(item);
    }
}

void planAdditions(RelocationPlan& plan, const std::vector<juce::File>& present, const Paths& named)
{
    Paths tagFolders;
    for (const auto& file : present)
    {
        if (named.contains(file.getFullPathName()))
            continue;

        plan.filesToAdd.push_back({file});
        // Bass/Deep/a.wav counts towards Bass, and a file directly in the new folder towards none.
        if (const auto path = pathBelow(plan.newFolder, file); path.containsChar('/'))
            tagFolders.insert(path.upToFirstOccurrenceOf("/", false, false));
    }
    plan.numNewTagFolders = static_cast<int>(tagFolders.size());
}
} // namespace

RelocationPlan planRelocation(ImportRun& run, const juce::File& newFolder)
{
    RelocationPlan plan{canonicalFile(ZOR_FileManager::getInstance()->getImportedFolder()), newFolder};
    plan.rejectionText = findObjection(plan.oldFolder, newFolder);
    // Set before the early return, so that it also holds for a rejected plan.
    plan.oldFolderExists = plan.oldFolder.isDirectory();
    if (plan.rejectionText.isNotEmpty())
        return plan;

    const auto rows = run.readRows();
    // Each step runs only if the one before gave a result, so `present` stands for all three. The
    // new folder exists by now, because findObjection() has made it.
    const auto sources = rows ? run.scanAllFiles(plan.oldFolder) : std::nullopt;
    const auto present = sources ? run.scanAudioFiles(newFolder) : std::nullopt;
    if (!present)
        return plan;

    auto named = countRows(plan, *rows);
    planItems(run, plan, *sources, named);
    planAdditions(plan, *present, named);
    // A rejection by planItems() stands, as it broke off there and the bytes are not fully
    // counted.
    if (plan.rejectionText.isEmpty())
        plan.rejectionText = findLackOfRoom(plan);
    return plan;
}
} // namespace zor
