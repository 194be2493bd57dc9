/*
 * Keeps the sample list in memory in step with the database rows and the audio files. A change is
 * written to the database first; then takeRows reads the affected rows back and swapIn replaces
 * the whole list, so readers keep the snapshot they hold. Full reloads end in swapIn as well, and
 * numChanges shows whether a list read in the background has been overtaken. Files are copied
 * before a row names them and deleted only after the list has taken in the change. One lock guards
 * the list pointer, the current sample, the missing uuid and the view window.
 */
#include "library/SampleManager.h"

#include "library/AudioFiles.h"
#include "library/DraftSweep.h"
#include "library/database/PersistentStore.h"
#include "library/imported/Bookkeeping.h"
#include "library/imported/ImportedLibraryTask.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"

namespace
{
constexpr auto kNoLongerInLibrary = "The sample is no longer in the library.";
constexpr auto kNotCopied = "The audio file couldn't be copied.";

juce::Result notSaved(const juce::Result& why)
{
    return juce::Result::fail("The change couldn't be saved. " + why.getErrorMessage() + ".");
}

/** How soon to read the rows again after another instance kept them locked. */
constexpr int kReloadRetryMs = 200;

ZOR_PersistentStore& store()
{
    return *ZOR_PersistentStore::getInstance();
}

ZOR_SampleDescriptor copyOrDefault(const ZOR_SampleDescriptor* record)
{
    return record != nullptr ? *record : ZOR_SampleDescriptor();
}

juce::File fileAt(const juce::String& fullPath)
{
    // Anything that is not an absolute path, an empty string included, gives an empty File. That
    // one never exists, so callers need only their usual check for the file.
    return fullPath.startsWithChar('/') ? juce::File(fullPath) : juce::File();
}

/** Under a name that is free. A file that lies in the folder already is its own copy. */
std::optional<juce::File> copyInto(const juce::File& folder, const juce::File& file)
{
    if (!file.existsAsFile())
        return std::nullopt;

    const auto namesake = zor::childNamed(folder, file.getFileName());
    // The result can thus be `file` itself. Callers that clean up after a failure have to compare
    // the two first, or they would delete the user's original.
    if (zor::isSameEntry(file.getParentDirectory(), folder) && namesake.getFileName() == file.getFileName())
        return namesake;

    const auto target = zor::freeName(namesake);
    // Should another process take the free name in the meantime, the copy is meant to fail rather
    // than replace that file.
    return zor::copyFileSafely(file, target, zor::IfExists::fail).wasOk() ? std::optional(target) : std::nullopt;
}

std::optional<juce::String> copyIntoImported(const juce::File& file, const juce::String& tag)
{
    const auto& files = *ZOR_FileManager::getInstance();
    const auto copy = copyInto(files.getFolderForTag(tag), file);
    return copy ? std::optional(files.toStoredPath(*copy)) : std::nullopt;
}

/** Copies a file into the folder that the library has for a tag, and gives its stored path. */
std::optional<juce::String> copyIntoLibrary(const juce::File& file, const juce::String& tag)
{
    if (tag == zor::kImportedTag)
        return copyIntoImported(file, tag);

    const auto folder = zor::childNamed(ZOR_FileManager::getInstance()->libraryFolder, tag);
    const auto copy = copyInto(folder, file);
    // A file kick.wav in the folder Bass gets the stored path "/Bass/kick.wav".
    return copy ? std::optional("/" + folder.getFileName() + "/" + copy->getFileName()) : std::nullopt;
}
} // namespace

ZOR_SampleManager::ZOR_SampleManager() : importTask(std::make_unique<ZOR_ImportedLibraryTask>(*this))
{
    // A library that was damaged has only the rows that could still be read: the Imported folder has the rest.
    if (store().takeNeedForRebuild())
    {
        zor::writeLastSignature({});
        importTask->rescanImportedFolder();
    }

    // The rows are loaded first, because relocateMissingFiles walks the list.
    reloadSamples();
    relocateMissingFiles();

    // What an instance that died left behind.
    const auto& files = *ZOR_FileManager::getInstance();
    draftSweep = std::make_unique<zor::DraftSweep>(
        juce::Array{files.libraryFolder, files.getImportedFolder(), files.presetsFolder}, files.getTempFolder());
}

// Defined here, where ZOR_ImportedLibraryTask and zor::DraftSweep are complete types; the header
// only declares them, and unique_ptr cannot delete an incomplete type.
ZOR_SampleManager::~ZOR_SampleManager() = default;

/** Old rows name a file outside the library by its full path without being marked as linked. */
void ZOR_SampleManager::relocateMissingFiles()
{
    bool anyMoved = false;
    // This snapshot stays as it is while the loop changes rows, so a single reload at the end is
    // enough.
    const auto list = getSamples();
    for (const auto& record : *list)
    {
        if (record.isLinked() || record.isImported())
            continue;

        const auto outside = fileAt(record.local_path);
        // A stored path such as "/Bass/kick.wav" starts with a slash too. Only a row whose path
        // names a real file on disk, and nothing in the library, is an old one to copy in.
        if (!outside.existsAsFile() || getSampleFile(record).exists())
            continue;

        if (const auto path = copyIntoLibrary(outside, record.primaryTag))
            anyMoved |= store().changeSampleRow(record.uuid, [&](auto& row) { row.setStoredPath(*path); }).wasOk();
    }

    if (anyMoved)
        reloadSamples();
}

std::shared_ptr<const zor::SampleList> ZOR_SampleManager::getSamples() const
{
    // The lock covers just the copy of the pointer. The caller's hold keeps the list alive after
    // another has been swapped in.
    const std::scoped_lock guard(lock);
    return samples;
}

ZOR_SampleDescriptor ZOR_SampleManager::getSample(int index) const
{
    // A copy, because the list may go as soon as this hold on it ends.
    return copyOrDefault(getSamples()->at(index));
}

ZOR_SampleDescriptor ZOR_SampleManager::findSampleByUuid(const juce::String& uuid) const
{
    return copyOrDefault(getSamples()->find(uuid));
}

std::optional<int> ZOR_SampleManager::indexOfUuid(const juce::String& uuid) const
{
    // Held in a variable, since `record` points into the list.
    const auto list = getSamples();
    const auto* record = list->find(uuid);
    return record != nullptr ? std::optional(record->index) : std::nullopt;
}

juce::File ZOR_SampleManager::getSampleFile(const ZOR_SampleDescriptor& record)
{
    return record.isLinked() ? fileAt(record.linkPath)
                             : ZOR_FileManager::getInstance()->resolveStoredPath(record.local_path);
}

bool ZOR_SampleManager::reloadSamples()
{
    auto read = readSamples();
    if (!read)
    {
        // The timer calls this method again every 200 ms until a read succeeds and stops it.
        if (zor::SqlConnection::lastFailureWasBusy())
            startTimer(kReloadRetryMs);
        return false;
    }
    stopTimer();
    swapIn(read->list);
    return true;
}

std::optional<ZOR_SampleManager::ReadSamples> ZOR_SampleManager::readSamples() const
{
    // Taken before the rows are read. If the count is 5 here and a change makes it 6 during the
    // read, takeSamples sees the difference; taken afterwards, the count would make old rows look
    // current.
    const int changesBefore = numChanges;
    auto rows = store().readAllSamples();
    if (!rows)
        return std::nullopt;
    return ReadSamples{std::make_shared<zor::SampleList>(std::move(*rows)), changesBefore};
}

void ZOR_SampleManager::takeSamples(ReadSamples read)
{
    if (read.changesBefore == numChanges)
        return swapIn(std::move(read.list));

    // These rows may lack a change that the present list already has, so they are dropped and read
    // again. This repeats until no change falls within a read.
    work.release(std::move(read.list));
    reloadSamplesInBackground();
}

void ZOR_SampleManager::reloadSamplesInBackground()
{
    work.post(
        [this]
        {
            auto read = readSamples();
            // The read runs on the worker, and this function hands its result over on the message
            // thread, where the library may be changed.
            return [this, read]() mutable
            {
                if (read)
                    takeSamples(std::move(*read));
                else if (zor::SqlConnection::lastFailureWasBusy())
                    startTimer(kReloadRetryMs);
            };
        });
}

void ZOR_SampleManager::swapIn(std::shared_ptr<const zor::SampleList> list)
{
    // Counts partial changes as well as full reloads, so either kind makes a read in progress out
    // of date.
    ++numChanges;
    {
        const std::scoped_lock guard(lock);
        // From here on `list` holds the old list. The block ends the lock before that is released
        // and the message is sent.
        samples.swap(list);
    }

    // The last hold of a list read afresh frees every record of it, which takes a while.
    work.release(std::move(list));
    sendMessage({MessageType::samplesReloaded}, SendMode::post);
}

void ZOR_SampleManager::takeRows(const juce::StringArray& uuids, const std::set<int>& goneIds)
{
    std::vector<ZOR_SampleDescriptor> rows;
    // A uuid without a row is skipped. Its record, if there is one, stays in the list unless
    // `goneIds` has its id.
    for (const auto& uuid : uuids)
        if (auto row = store().findSampleRow(uuid))
            rows.push_back(std::move(*row));
    // No lock spans the reading of the old list and the swap. This relies on the message thread
    // alone changing the library; two callers at once could lose a change.
    swapIn(std::make_shared<zor::SampleList>(getSamples()->withRows(rows, goneIds)));
}

juce::Result ZOR_SampleManager::changeSample(const juce::String& uuid,
                                             const std::function<void(ZOR_SampleDescriptor&)>& change)
{
    auto result = store().changeSampleRow(uuid, change);
    if (result.wasOk())
        takeRows(uuid);
    return result;
}

juce::Result ZOR_SampleManager::deleteSample(const ZOR_SampleDescriptor& record, bool deleteFile)
{
    // The row says which file is the sample's: the caller's record may date from before a move.
    const auto row = store().findSampleRow(record.uuid);
    // The row is looked up before this, as afterwards nothing would tell which file was the
    // sample's.
    auto result = store().deleteSampleRows(record.uuid);
    if (result.failed())
        return result;

    // withRows removes records by id, and several may share the uuid, so all their ids are
    // gathered.
    std::set<int> goneIds;
    for (const auto& listed : *getSamples())
        if (listed.uuid == record.uuid)
            goneIds.insert(listed.id);
    takeRows({}, goneIds);

    clearMissingSample();
    // takeRows has already run, so the deleted record no longer counts as a user of the file. A
    // linked file is left where it is.
    if (deleteFile && row && !row->isLinked())
        deleteFileIfUnused(getSampleFile(*row));
    return result;
}

void ZOR_SampleManager::deleteFileIfUnused(const juce::File& file) const
{
    // Compares the files that records lead to, not their path strings. A record on its way out
    // must have left the list before this is called, or it would keep its own file alive.
    const auto isUser = [&](const ZOR_SampleDescriptor& other) { return zor::isSameEntry(getSampleFile(other), file); };
    if (file.existsAsFile() && std::ranges::none_of(*getSamples(), isUser))
        file.deleteFile();
}

juce::Result ZOR_SampleManager::relocateSample(const juce::String& uuid, const juce::File& file)
{
    const auto before = store().findSampleRow(uuid);
    if (!before)
        return juce::Result::fail(kNoLongerInLibrary);
    // Tried before anything is copied, so an unreadable file leaves both the folder and the row
    // untouched.
    if (zor::openAudioFile(file) == nullptr)
        return juce::Result::fail("That file holds no audio that can be read.");

    // Linked samples go to the Imported folder as well. setStoredPath then clears the link, so the
    // sample is an ordinary library file from there on.
    const bool isUsersOwn = before->isImported() || before->isLinked();
    const auto path =
        isUsersOwn ? copyIntoImported(file, before->primaryTag) : copyIntoLibrary(file, before->primaryTag);
    if (!path)
        return juce::Result::fail(kNotCopied);

    const auto saved = changeSample(uuid, [&](auto& row) { row.setStoredPath(*path); });
    if (saved.wasOk())
        return saved;

    // When `file` already lay in the right folder, `copy` is that same file and has to stay.
    if (const auto copy = ZOR_FileManager::getInstance()->resolveStoredPath(*path); !zor::isSameEntry(copy, file))
        copy.deleteFile();
    return notSaved(saved);
}

std::vector<std::shared_ptr<ZOR_Sample>> ZOR_SampleManager::addSamplesFromFiles(const juce::StringArray& paths,
                                                                                juce::Array<juce::File>* notCopied,
                                                                                juce::String* notSaved)
{
    // Works in three stages: each file is analysed and then copied or linked, all rows are written
    // in one transaction, and the list takes them in together. A failed transaction returns no
    // samples at all.
    std::vector<std::shared_ptr<ZOR_Sample>> added;
    juce::Array<juce::File> copies;
    for (const auto& path : paths)
    {
        const auto file = fileAt(path);
        const auto sample = ZOR_Sample::createFromFile(file);
        // An unreadable file is passed over and not reported in `notCopied`, which is for files
        // that could be read.
        if (sample == nullptr)
            continue;

        // getChannel includes the guard frames, which are no part of the sample and must not reach
        // the analysis.
        const auto frames = sample->getChannel(0).first(static_cast<size_t>(sample->numFrames));
        auto record = zor::analyseNewSample(file, frames, sample->sampleRate);
        if (!copyImported)
            record.linkTo(file);
        else if (const auto storedPath = copyIntoLibrary(file, record.primaryTag))
            record.setStoredPath(*storedPath);
        else
        {
            if (notCopied != nullptr)
                notCopied->add(file);
            continue;
        }

        // Only copies made just now are remembered. For a linked file, or one that lay in place
        // already, `placed` is the file itself, and a failed save must not delete it.
        if (const auto placed = getSampleFile(record); !zor::isSameEntry(placed, file))
            copies.add(placed);

        sample->setDescriptor(record);
        sample->setRootFrequency(record.detectedPitch);
        added.push_back(sample);
    }

    if (added.empty())
        return added;

    if (onCopiesMade)
        onCopiesMade();

    // A scan of the Imported folder that ran since may have found a new copy and given it a row; that row is its
    // one. A file that lay in the library before, and has a row, gets another, as any sample added twice does.
    juce::Array<juce::File> rowedByAScan;
    const auto insertRows = [&]
    {
        // Starts empty, so that it describes a single run of this function.
        rowedByAScan.clear();
        auto result = store().addTag(zor::kImportedTag);
        for (const auto& sample : added)
        {
            const auto placed = getSampleFile(sample->getDescriptor());
            // Only a fresh copy is looked up by its path. For a file that was there before,
            // finding its row would stop the sample from being added a second time.
            const auto scanned = copies.contains(placed)
                                     ? store().findSampleRowForPath(sample->getDescriptor().local_path)
                                     : std::nullopt;
            if (result.failed())
                break;
            if (scanned)
            {
                rowedByAScan.add(placed);
                // The sample takes over the scan's record, uuid included, so that no second row is
                // made for the copy.
                sample->setDescriptor(*scanned);
            }
            else
                result = store().insertSampleRow(sample->getDescriptor());
        }
        return result;
    };
    if (const auto saved = store().inTransaction(insertRows); saved.failed())
    {
        // A copy with a row from a scan stays, since that row is not part of the failed
        // transaction.
        for (const auto& copy : copies)
            if (!rowedByAScan.contains(copy))
                copy.deleteFile();
        if (notSaved != nullptr)
            *notSaved = saved.getErrorMessage();
        return {};
    }

    juce::StringArray uuids;
    // Read only now, because a sample that took over a scanned row has another uuid than it began
    // with.
    for (const auto& sample : added)
        uuids.add(sample->getDescriptor().uuid);
    takeRows(uuids);
    return added;
}

bool ZOR_SampleManager::importFiles(const juce::StringArray& folders)
{
    return importTask->importFolders(folders, copyImported);
}

juce::Result ZOR_SampleManager::fileSample(const juce::String& uuid, const juce::String& tag, const juce::String& name)
{
    const auto before = store().findSampleRow(uuid);
    if (!before)
        return juce::Result::fail(kNoLongerInLibrary);

    const auto oldFile = getSampleFile(*before);
    const bool isNewTag = tag != before->primaryTag;
    // The file is copied, not moved, so that the old one is still there if the row cannot be
    // saved. With the same tag there is no copy, and only the name and source change.
    const auto newPath = isNewTag ? copyIntoLibrary(oldFile, tag) : std::nullopt;
    if (isNewTag && !newPath)
        return juce::Result::fail(kNotCopied);

    const auto refile = [&](ZOR_SampleDescriptor& row)
    {
        row.primaryTag = tag;
        row.name = name;
        // Only a user's sample changes its source; a factory one stays a factory one.
        if (row.source == zor::kUserSource)
            row.source = zor::kSoundDesignerSource;
        if (newPath)
            row.setStoredPath(*newPath);
    };
    const auto result = store().changeSampleRow(uuid, refile);
    const bool saved = result.wasOk();

    // Of the two files, the one that the row does not name can go.
    const auto newFile = newPath ? ZOR_FileManager::getInstance()->resolveStoredPath(*newPath) : oldFile;
    if (saved)
        takeRows(uuid);
    // After a save the old file goes, unless it was linked and so lies outside the library; after
    // a failure the new copy goes. With an unchanged tag both are the same file, and nothing is
    // deleted.
    if (newFile != oldFile && !(saved && before->isLinked()))
        deleteFileIfUnused(saved ? oldFile : newFile);
    return saved ? result : notSaved(result);
}

std::shared_ptr<ZOR_Sample> ZOR_SampleManager::loadSampleByUuid(const juce::String& uuid)
{
    // Clears the mark of an earlier request, so that a mark found afterwards belongs to this one.
    clearMissingSample();
    const auto list = getSamples();
    if (const auto* record = list->find(uuid))
        return load(*record);

    markMissing(uuid);
    return nullptr;
}

std::shared_ptr<ZOR_Sample> ZOR_SampleManager::load(const ZOR_SampleDescriptor& record)
{
    const auto file = getSampleFile(record);
    // Only an absent file marks the sample as missing. One that exists but cannot be read gives
    // null without a mark, and in both cases the current sample stays.
    if (!file.existsAsFile())
    {
        markMissing(record.uuid);
        return nullptr;
    }

    auto sample = ZOR_Sample::createFromFile(file);
    if (sample != nullptr)
    {
        sample->setDescriptor(record);
        // A record with an empty `midiNote` is played with root note 12.
        sample->setRootNote(record.getRootNote());
        // Done last, so that other threads get the sample with its record and root already set.
        setCurrentSample(sample);
    }
    return sample;
}

void ZOR_SampleManager::setCurrentSample(std::shared_ptr<ZOR_Sample> sample)
{
    const std::scoped_lock guard(lock);
    // The previous sample moves into the parameter, which outlives the guard, so if this was its
    // last hold it is freed after the lock is released.
    currentSample.swap(sample);
    missingUuid.reset();
    // Back to `valid` being false, as the old range in seconds belongs to another sample.
    viewWindow = {};
}

std::shared_ptr<ZOR_Sample> ZOR_SampleManager::getCurrentSample() const
{
    const std::scoped_lock guard(lock);
    return currentSample;
}

std::optional<juce::String> ZOR_SampleManager::getMissingUuid() const
{
    const std::scoped_lock guard(lock);
    // A copy made under the lock, as another thread may reset the uuid right after.
    return missingUuid;
}

void ZOR_SampleManager::markMissing(const juce::String& uuid)
{
    const std::scoped_lock guard(lock);
    missingUuid = uuid;
}

void ZOR_SampleManager::clearMissingSample()
{
    const std::scoped_lock guard(lock);
    missingUuid.reset();
}

SampleViewWindowState ZOR_SampleManager::getViewWindow() const
{
    const std::scoped_lock guard(lock);
    return viewWindow;
}

void ZOR_SampleManager::setViewWindow(const SampleViewWindowState& window)
{
    const std::scoped_lock guard(lock);
    // Stays until the next setCurrentSample, which resets it even when given the same sample
    // again.
    viewWindow = window;
}
