#include "library/imported/ImportRun.h"

#include "library/database/PersistentStore.h"
#include "platform/Folders.h"
#include "platform/SafeWrite.h"

namespace zor
{
namespace
{
/** As many as a message box shows without growing tall. */
constexpr int kMostNamesSaid = 8;

/** Folders bring only these. The other formats that can be read come in file by file. */
constexpr auto kImportedExtensions = "wav;wave;aif;aiff";

bool isImportableAudio(const juce::File& file)
{
    // "._" starts the companion files that macOS leaves on foreign drives.
    return file.hasFileExtension(kImportedExtensions) && !file.getFileName().startsWith("._");
}

juce::Result saveLocation(ZOR_PersistentStore& store, const ZOR_SampleDescriptor& row)
{
    // The user may have deleted the sample meanwhile.
    auto stored = store.findSampleRow(row.uuid);
    if (!stored)
        return juce::Result::ok();

    stored->local_path = row.local_path;
    stored->linkPath = row.linkPath;
    stored->primaryTag = row.primaryTag;
    stored->source = row.source;
    auto tagged = store.addTag(row.primaryTag);
    return tagged.wasOk() ? store.updateSampleRow(*stored) : tagged;
}
} // namespace

void ImportRun::beginStage(ImportStatus stage, size_t numItems)
{
    progressDone = 0;
    progressTotal = static_cast<int>(numItems);
    status = stage;
}

bool ImportRun::shouldStop()
{
    results.stopped = cancelRequested;
    return results.stopped;
}

std::optional<std::vector<juce::File>> ImportRun::scanAudioFiles(const juce::File& folder)
{
    return scan(folder, true);
}

std::optional<std::vector<juce::File>> ImportRun::scanAllFiles(const juce::File& folder)
{
    return scan(folder, false);
}

std::optional<std::vector<juce::File>> ImportRun::scan(const juce::File& folder, bool audioOnly)
{
    std::vector<juce::File> found;
    const auto visit = [&](const juce::File& entry, EntryKind kind)
    {
        // Half a copy, of this instance or another, is never part of the library. A scan deletes nothing, not even
        // one that nobody writes: the folder may be the user's, and the file the user's too.
        if (kind == EntryKind::file && isDraft(entry))
            return !shouldStop();

        // What a followed link leads to comes as what it is, so a file here is a file, whatever path leads to it.
        if (kind == EntryKind::file &&
            (audioOnly ? isImportableAudio(entry) : entry.getFileName() != kFolderViewFileName))
        {
            found.push_back(entry);
            if (status == ImportStatus::scanning)
                progressDone = static_cast<int>(found.size());
        }
        return !shouldStop();
    };

    // Audio is only read, so a scan for it may go where links lead; what is moved must lie in the folder itself.
    if (!(audioOnly ? walkFolderThroughLinks : walkFolder)(folder, visit))
        return std::nullopt;
    return found;
}

std::optional<std::vector<ZOR_SampleDescriptor>> ImportRun::readRows()
{
    auto rows = ZOR_PersistentStore::getInstance()->readAllSamples();
    if (!rows)
        results.errorText = "Quarvo can't read its sample library.";
    return rows;
}

bool ImportRun::write(const std::function<juce::Result()>& transaction)
{
    const auto result = ZOR_PersistentStore::getInstance()->inTransaction(transaction);
    if (result.failed())
        failToSave(result);
    return result.wasOk();
}

bool ImportRun::saveLocations(std::span<const ZOR_SampleDescriptor> rows)
{
    for (size_t first = 0; first < rows.size(); first += kRowsPerTransaction)
    {
        const auto saveBatch = [&]
        {
            for (const auto& row : rows.subspan(first, std::min(kRowsPerTransaction, rows.size() - first)))
                if (auto saved = saveLocation(*ZOR_PersistentStore::getInstance(), row); saved.failed())
                    return saved;
            return juce::Result::ok();
        };
        if (!write(saveBatch))
            return false;
    }
    return true;
}

juce::String describeFailedCopies(const juce::Array<juce::File>& files, int numNotSaved)
{
    juce::StringArray names;
    for (const auto& file : files)
        names.add("\"" + file.getFileName() + "\"");

    if (names.size() > kMostNamesSaid)
    {
        const int unsaid = names.size() - kMostNamesSaid;
        names.removeRange(kMostNamesSaid, unsaid);
        names.add(juce::String(unsaid) + " more");
    }

    juce::StringArray sentences;
    if (const int numMissing = files.size() + numNotSaved; numMissing > 1)
        sentences.add(juce::String(numMissing) + " files did not come in.");
    if (!names.isEmpty())
    {
        const auto last = names.strings.getLast();
        names.remove(names.size() - 1);
        sentences.add("Couldn't copy " + (names.isEmpty() ? last : names.joinIntoString(", ") + " and " + last) + ".");
    }
    return sentences.joinIntoString(" ");
}

namespace
{
juce::String count(int number, const char* noun)
{
    return juce::String(number) + " " + noun + (number == 1 ? "" : "s");
}

int numLeftOut(const ImportResults& results)
{
    return results.notCopied.size() + results.notSaved + results.unreadable + results.notAdded;
}
} // namespace

juce::String describeDropProgress(ImportStatus status, int done, int total)
{
    const auto howFar = juce::String(done) + " of " + count(total, "file") + "...";
    switch (status)
    {
        case ImportStatus::scanning:
            return done < 1 ? "Importing: looking for files..." : "Importing: " + count(done, "file") + " found...";
        case ImportStatus::copying: return "Importing: copying " + howFar;
        case ImportStatus::adding: return "Importing: adding " + howFar;
        case ImportStatus::awaitingConfirmation:
        case ImportStatus::moving:
        case ImportStatus::finished:
        case ImportStatus::idle: break;
    }
    return "Importing...";
}

bool leftFilesOut(const ImportResults& results)
{
    return numLeftOut(results) > 0 || results.errorText.isNotEmpty();
}

juce::String describeDropOutcome(const ImportResults& results)
{
    if (results.stopped)
        return "The import was stopped. Imported " + count(results.added, "file") + ".";

    const int leftOut = numLeftOut(results);
    if (results.added == 0 && leftOut == 0)
        return results.errorText.isEmpty() ? "Nothing new to import." : "Nothing was imported.";
    const auto imported = "Imported " + count(results.added, "file") + ".";
    return leftOut > 0
               ? imported + " " + juce::String(leftOut) + (leftOut == 1 ? " file" : " files") + " did not come in."
               : imported;
}

void ImportRun::failToCopy(const juce::File& source, const juce::String& consequence)
{
    results.errorText = describeFailedCopies({source}) + consequence;
}

void ImportRun::failToSave(const juce::Result& why)
{
    if (results.errorText.isEmpty())
        results.errorText = "Some changes couldn't be saved. " + why.getErrorMessage() + ".";
}
} // namespace zor
