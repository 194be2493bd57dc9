/*
 * Turns audio files into library rows, and dropped folders into the list of files to add.
 * `collectDroppedFolders` scans the folders and either links their files or copies them into the
 * Imported folder; `addDroppedFiles` passes that list to `addNewFiles`, which analyses each file
 * and inserts the rows in batches. Counts and errors gather in the shared `ImportRun`, which is
 * also asked before each file whether to stop.
 */
#include "library/imported/NewFiles.h"

#include "analysis/PitchDetection.h"
#include "library/AudioFiles.h"
#include "library/Sample.h"
#include "library/database/PersistentStore.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"

namespace zor
{
namespace
{
struct NewRow
{
    ZOR_SampleDescriptor record;
    bool isTooLong;
};

// A row may hold either the stored path or the full path, so both are looked up. An empty stored
// path is not asked for.
bool hasRow(const juce::File& file)
{
    auto& store = *ZOR_PersistentStore::getInstance();
    const auto storedPath = ZOR_FileManager::getInstance()->toStoredPath(file);
    return (storedPath.isNotEmpty() && store.hasRowForPath(storedPath)) || store.hasRowForPath(file.getFullPathName());
}

std::optional<NewRow> analyse(const NewFile& item)
{
    const auto reader = openAudioFile(item.file);
    if (reader == nullptr)
        return std::nullopt;

    const auto start = readAudioFrames(*reader, kPitchDetectionFrames);
    // The span covers `kPitchDetectionFrames` of the first channel whatever the file's length, so
    // the buffer from `readAudioFrames` must hold at least that many.
    auto record = analyseNewSample(item.file, {start.getReadPointer(0), kPitchDetectionFrames}, reader->sampleRate);

    const auto& files = *ZOR_FileManager::getInstance();
    record.primaryTag = item.linkTag ? *item.linkTag : files.getTagForFile(item.file);
    if (item.linkTag)
        record.linkTo(item.file);
    else
        record.setStoredPath(files.toStoredPath(item.file));
    return NewRow{record, lengthInSeconds(*reader) > ZOR_Sample::kLongestSeconds};
}

bool insertBatch(ImportRun& run, const std::vector<NewRow>& batch)
{
    // Counted on a copy, which replaces the results only once the transaction has gone through. If
    // 3 of 250 files have rows by now, `added` grows by 247; if the write fails, it does not grow,
    // and the error that `write` noted is kept.
    auto counted = run.results;
    const auto insertRows = [&]
    {
        auto& store = *ZOR_PersistentStore::getInstance();
        for (const auto& [record, isTooLong] : batch)
        {
            // Asked again, now that nobody else can write.
            if (store.hasRowForPath(record.local_path))
                continue;

            if (auto tagged = store.addTag(record.primaryTag); tagged.failed())
                return tagged;
            if (auto inserted = store.insertSampleRow(record); inserted.failed())
                return inserted;
            ++counted.added;
            counted.tooLong += isTooLong ? 1 : 0;
        }
        return juce::Result::ok();
    };

    if (!batch.empty() && !run.write(insertRows))
        return false;
    run.results = counted;
    return true;
}

// A folder that fails this is passed over without an error or a count. Overlap is refused since
// copying would otherwise read from and write to the same tree.
bool canImport(const juce::File& folder, const juce::String& tag, const juce::File& importedFolder)
{
    return tag.isNotEmpty() && tag != kImportedTag && folder.isDirectory() && !foldersOverlap(folder, importedFolder);
}

struct Copy
{
    juce::File file;
    bool isNew;
};

/** A copy that an earlier drop left, under the wanted name or a numbered one, serves again. */
std::optional<Copy> copyOnce(const juce::File& source, const juce::File& wanted)
{
    auto target = wanted;
    // Each number is put on the wanted name, not on the last one tried, so numbers do not pile up.
    // The search ends at the first free name or at a copy of this source.
    for (int number = 2; nameIsTaken(target); ++number)
    {
        if (isCopyOf(target, source))
            return Copy{target, false};
        target = numberedName(wanted, number);
    }

    // Should the name be taken after the check, the copy fails and overwrites nothing.
    // `copyFolder` flushes once for the whole folder instead of after each file.
    if (copyFileSafely(source, target, IfExists::fail, Flush::later).failed())
        return std::nullopt;
    return Copy{target, true};
}

/** Every file that fits comes in, though one before it did not. False when the run is stopped. */
bool copyFolder(ImportRun& run, const juce::File& folder, const std::vector<juce::File>& sources,
                const juce::File& destination, NewFiles& copies)
{
    for (const auto& source : sources)
    {
        if (run.shouldStop())
            return false;

        ++run.progressDone;
        // `copiedFrom` is set for new copies alone, which is what later allows `addDroppedFiles`
        // to delete them.
        if (const auto copy = copyOnce(source, counterpartIn(destination, source, folder)))
            copies.push_back({copy->file, {}, copy->isNew ? std::optional(source) : std::nullopt});
        else
            run.results.notCopied.add(source);
    }

    // A failed flush does not end the run: the rows are still written. But the error keeps
    // `wentThrough` false, so the note about copies without rows stays.
    if (const auto flushed = sources.empty() ? juce::Result::ok() : flushFileSystem(destination); flushed.failed())
        run.failToSave(flushed);
    return true;
}

struct DroppedFolder
{
    juce::File folder;
    juce::String tag;
    std::vector<juce::File> sources;
};
} // namespace

bool addNewFiles(ImportRun& run, const NewFiles& files)
{
    run.beginStage(ImportStatus::adding, files.size());

    std::vector<NewRow> batch;
    for (const auto& item : files)
    {
        if (run.shouldStop())
            break;

        ++run.progressDone;
        if (hasRow(item.file))
            continue;

        if (auto row = analyse(item))
            batch.push_back(std::move(*row));
        else
            ++run.results.unreadable;

        if (batch.size() == ImportRun::kRowsPerTransaction && !insertBatch(run, std::exchange(batch, {})))
        {
            run.results.notAdded = run.progressTotal - run.progressDone;
            return false;
        }
    }

    // Also reached after a stop, so that files already analysed get their rows. Stopped after 400
    // of 1000 new, readable files, it writes the last 150, sets `notAdded` to 600 and returns true
    // if they were saved.
    const bool written = insertBatch(run, batch);
    run.results.notAdded = run.progressTotal - run.progressDone;
    return written;
}

void addDroppedFiles(ImportRun& run, const NewFiles& files)
{
    if (addNewFiles(run, files))
        return;

    // Reached only when a batch could not be written. `copiedFrom` is tested before anything is
    // deleted, as linked originals and copies from earlier drops must stay; so do copies whose
    // rows an earlier batch saved.
    for (const auto& item : files)
        if (item.copiedFrom && !hasRow(item.file) && item.file.deleteFile())
            ++run.results.notSaved;
}

std::optional<NewFiles> collectDroppedFolders(ImportRun& run, const juce::StringArray& paths, bool copyFiles)
{
    const auto importedFolder = ZOR_FileManager::getInstance()->getImportedFolder();

    // All of them listed first, so that the copying knows how far it has come of all there is.
    std::vector<DroppedFolder> dropped;
    size_t numFiles = 0;
    for (const auto& path : paths)
    {
        const juce::File folder(path);
        const auto tag = makeSafeFileName(folder.getFileName());
        if (!canImport(folder, tag, importedFolder))
            continue;

        auto sources = run.scanAudioFiles(folder);
        if (!sources)
            return std::nullopt;

        // A link may lead back into the Imported folder, whose files are in the library already.
        const auto importedForReal = canonicalFile(importedFolder);
        std::erase_if(*sources, [&](const auto& file) { return canonicalFile(file).isAChildOf(importedForReal); });
        numFiles += sources->size();
        dropped.push_back({folder, tag, std::move(*sources)});
    }

    NewFiles collected;
    if (copyFiles)
        run.beginStage(ImportStatus::copying, numFiles);
    for (const auto& [folder, tag, sources] : dropped)
    {
        // Linked files carry the folder's tag themselves. Copies carry none, and `analyse` takes
        // their tag from where they lie, below the folder named after it.
        if (!copyFiles)
            std::ranges::transform(sources, std::back_inserter(collected),
                                   [&](auto& file) {
                                       return NewFile{file, tag};
                                   });
        else if (!copyFolder(run, folder, sources, childNamed(importedFolder, tag), collected))
            return std::nullopt;
    }
    return collected;
}
} // namespace zor
