/*
 * Matches database rows with the audio files on disk and lists the files that are left over.
 * reconcileRows() scans the Imported folder, reads the rows and hands both to Reconciliation.
 * There, rows whose file is still in place claim it first, and rows whose file is gone then search
 * what is left. Imported rows go through this before linked ones, which may also find their file
 * among the leftovers of the Imported folder. Changed rows are collected and written by
 * saveChanges(), once for each of the two kinds.
 */
#include "library/imported/Rebuild.h"

#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "library/imported/FileSet.h"
#include "platform/Paths.h"

namespace zor
{
namespace
{
using Row = ZOR_SampleDescriptor;
using Rows = std::vector<Row>;

Rows rowsThat(bool (Row::*test)() const, const Rows& rows)
{
    Rows matching;
    std::ranges::copy_if(rows, std::back_inserter(matching), test);
    return matching;
}

/** The dropped folder that a linked sample came from: the nearest one above it that gives its tag. */
juce::File droppedFolderOf(const Row& row)
{
    // Without this, any parent folder that happens to bear the name of this tag would pass for a
    // dropped folder.
    if (row.primaryTag == kImportedTag)
        return {};

    // The root is its own parent, which ends the climb. With the tag "Basses",
    // /Music/Basses/Deep/a.wav passes Deep and gives /Music/Basses.
    for (auto folder = ZOR_SampleManager::getSampleFile(row).getParentDirectory();
         folder != folder.getParentDirectory(); folder = folder.getParentDirectory())
        if (makeSafeFileName(folder.getFileName()) == row.primaryTag)
            return folder;
    return {};
}

/** No folder for a tag whose rows do not all agree on one. */
std::map<juce::String, juce::File> findTagFolders(const Rows& linkedRows)
{
    std::map<juce::String, juce::File> folders;
    for (const auto& row : linkedRows)
    {
        const auto folder = droppedFolderOf(row);
        // The first row of a tag sets its folder, and one that disagrees empties it. It then stays
        // empty: folders A, B, A give A, none, none. A row without a folder counts as disagreeing
        // too.
        if (auto& known = folders.try_emplace(row.primaryTag, folder).first->second; known != folder)
            known = juce::File();
    }
    return folders;
}

// Serves a single reconcile() call, since each step uses up the sets of unclaimed files that the
// steps before it have left.
class Reconciliation
{
public:
    Reconciliation(ImportRun& importRun, const std::vector<juce::File>& importedFiles)
        : run(importRun), unmatched(importedFiles)
    {
    }

    std::optional<NewFiles> reconcile(const Rows& rows)
    {
        const auto importedRows = rowsThat(&Row::isImported, rows);
        // The inner call must be complete before the search starts, or a missing row could take a
        // file that another row still names.
        findImportedAgain(claimPresentFiles(importedRows));
        // The new tags have to be saved first, because a tag can only be found unused once its
        // rows have left it.
        if (!saveChanges() || !removeUnusedTags(importedRows))
            return std::nullopt;

        if (!run.results.stopped && !reconcileLinked(rowsThat(&Row::isLinked, rows)))
            return std::nullopt;
        return listUnclaimedFiles();
    }

private:
    /** Gives the rows whose file is gone. */
    Rows claimPresentFiles(const Rows& importedRows)
    {
        Rows missing;
        for (const auto& row : importedRows)
        {
            const auto file = files.resolveStoredPath(row.local_path);
            if (!file.existsAsFile())
            {
                missing.push_back(row);
                continue;
            }

            unmatched.remove(file);
            // Makes the file available to findTwin() for rows whose own copy is gone.
            noteFound(file, row);
            // The file is where the row says, but its folder gives another tag, so the row takes
            // that one.
            if (files.getTagForFile(file) != row.primaryTag)
                retagged.push_back(pointedAt(file, row));
        }
        return missing;
    }

    void findImportedAgain(const Rows& missing)
    {
        for (const auto& row : missing)
        {
            if (run.shouldStop())
                return;

            // A reference into the map, so that a match made below is remembered. A second row
            // with the same old path then gets the same file, although the first has already taken
            // it out of `unmatched`.
            auto& file = matchByOldPath[row.local_path];
            const auto name = fileNameOf(row.local_path);
            // A twin is considered only when no unclaimed file bears the name. While one does, it
            // may be the row's own file, moved.
            if (!file)
                file = unmatched.hasName(name) ? unmatched.takeUniqueByName(name) : findTwin(name, row.detectedPitch);
            if (file)
                noteFound(*file, row);
            settle(row, file);
        }
    }

    /** When one of two copies was deleted, its row can share the other: same name, and the very same pitch. */
    std::optional<juce::File> findTwin(const juce::String& name, double pitch)
    {
        // Two rows on one file count once, as this is a set. If A/kick.wav and B/kick.wav are both
        // known with the same pitch, there are two candidates and neither is chosen. A pitch of
        // zero or less proves nothing.
        const auto& twins = foundByNameAndPitch[{name.toLowerCase(), pitch}];
        return pitch > 0.0 && twins.size() == 1 ? std::optional(*twins.begin()) : std::nullopt;
    }

    void noteFound(const juce::File& file, const Row& row)
    {
        foundByNameAndPitch[{file.getFileName().toLowerCase(), row.detectedPitch}].insert(file);
    }

    bool removeUnusedTags(const Rows& importedRows)
    {
        // These rows are as they were read, so they still carry the tags that retagging may have
        // emptied.
        std::set<juce::String> tags;
        for (const auto& row : importedRows)
            tags.insert(row.primaryTag);
        // Keeps this tag even when no row has it.
        tags.erase(kImportedTag);

        return run.write(
            [&]
            {
                for (const auto& tag : tags)
                    if (auto removed = ZOR_PersistentStore::getInstance()->removeTagIfUnused(tag); removed.failed())
                        return removed;
                return juce::Result::ok();
            });
    }

    bool reconcileLinked(const Rows& linkedRows)
    {
        if (!scanTagFolders(linkedRows))
            return false;

        Rows missing;
        for (const auto& row : linkedRows)
        {
            const auto file = ZOR_SampleManager::getSampleFile(row);
            if (!file.existsAsFile())
                missing.push_back(row);
            // The file goes out of the sets of all tags, not just the row's own, because one
            // dropped folder can lie inside another.
            for (auto& [tag, unclaimed] : tagFiles)
                unclaimed.remove(file);
        }

        findLinkedAgain(missing);
        // Matches made before a stop are still saved.
        return saveChanges() && !run.results.stopped;
    }

    bool scanTagFolders(const Rows& linkedRows)
    {
        for (const auto& [tag, folder] : findTagFolders(linkedRows))
        {
            // Files in an overlap would be in `unmatched` as well, and could be handed out twice.
            // A tag without an agreed folder also ends here, as an empty path is no directory.
            if (!folder.isDirectory() || foldersOverlap(folder, files.getImportedFolder()))
                continue;

            const auto found = run.scanAudioFiles(folder);
            if (!found)
                return false;
            tagFiles.emplace(tag, *found);
        }
        return true;
    }

    void findLinkedAgain(const Rows& missing)
    {
        // The keys were stored paths of imported rows until now, and are link paths from here on.
        matchByOldPath.clear();
        for (const auto& row : missing)
        {
            if (run.shouldStop())
                return;

            auto& file = matchByOldPath[row.linkPath];
            // The folder of the row's own tag goes before the Imported folder, so a file of the
            // same name in both is taken from the former.
            if (const auto own = tagFiles.find(row.primaryTag); !file && own != tagFiles.end())
                file = own->second.takeUniqueByName(fileNameOf(row.local_path));
            if (!file)
                file = unmatched.takeUniqueByName(fileNameOf(row.local_path));
            settle(row, file);
        }
    }

    // A row without a match is left as it is and merely counted.
    void settle(const Row& row, const std::optional<juce::File>& match)
    {
        if (match)
            foundAgain.push_back(pointedAt(*match, row));
        else
            ++run.results.stillMissing;
    }

    // Works on its own copy of the row. A file with a stored path makes the row an imported one,
    // tagged by its folder, even if it was linked before. Any other file is linked.
    Row pointedAt(const juce::File& file, Row row) const
    {
        if (const auto storedPath = files.toStoredPath(file); storedPath.isNotEmpty())
        {
            row.setStoredPath(storedPath);
            row.primaryTag = files.getTagForFile(file);
        }
        else
        {
            row.linkTo(file);
        }
        return row;
    }

    bool saveChanges()
    {
        // Both lists are emptied on the way, so that the second call does not save or count the
        // first call's rows again. Matches are counted only after they have been written.
        if (!run.saveLocations(std::exchange(retagged, {})) || !run.saveLocations(foundAgain))
            return false;

        run.results.foundAgain += static_cast<int>(std::exchange(foundAgain, {}).size());
        return true;
    }

    NewFiles listUnclaimedFiles() const
    {
        NewFiles list;
        // These get no link tag, as they lie in the Imported folder. The files of dropped folders
        // below carry the tag of their folder.
        for (const auto& file : unmatched)
            list.push_back({file});
        for (const auto& [tag, unclaimed] : tagFiles)
            for (const auto& file : unclaimed)
                list.push_back({file, tag});
        return list;
    }

    ImportRun& run;
    const ZOR_FileManager& files = *ZOR_FileManager::getInstance();

    FileSet unmatched;                        ///< in the Imported folder
    std::map<juce::String, FileSet> tagFiles; ///< in the folders of the linked samples
    // Files that some row names, under their lower-case name and that row's pitch.
    std::map<std::pair<juce::String, double>, std::set<juce::File>> foundByNameAndPitch;

    /** Rows that shared a file still do once it has moved. */
    std::map<juce::String, std::optional<juce::File>> matchByOldPath;

    // Changed copies of rows that wait for saveChanges().
    Rows retagged, foundAgain;
};
} // namespace

std::optional<NewFiles> reconcileRows(ImportRun& run)
{
    const auto folder = ZOR_FileManager::getInstance()->getImportedFolder();
    // Has to be told apart from an empty folder, which would make all imported rows look as if
    // their files were gone.
    if (!folder.isDirectory())
    {
        run.results.errorText = "Your Imported folder can't be found. Is its drive connected?";
        return std::nullopt;
    }

    const auto found = run.scanAudioFiles(folder);
    const auto rows = found ? run.readRows() : std::nullopt;
    if (!rows)
        return std::nullopt;
    return Reconciliation(run, *found).reconcile(*rows);
}
} // namespace zor
