/*
 * Runs one job at a time on a background thread and hands its outcome to the message thread.
 * `begin` takes the folder lock as the claim, clears the results and starts the job; a confirmed
 * relocation goes straight to `start` under the claim it already holds. A job ends in `finish`,
 * which leaves freshly read rows for `handleAsyncUpdate` and then calls `release`, or in `release`
 * alone when it gives up before a rebuild.
 */
#include "library/imported/ImportedLibraryTask.h"

#include "library/SampleManager.h"
#include "library/imported/Bookkeeping.h"
#include "library/imported/CopyJournal.h"
#include "library/imported/Rebuild.h"
#include "library/imported/Relocation.h"
#include "platform/Threads.h"

namespace
{

const ZOR_FileManager& files()
{
    return *ZOR_FileManager::getInstance();
}
} // namespace

ZOR_ImportedLibraryTask::ZOR_ImportedLibraryTask(ZOR_SampleManager& owner)
    : Thread("Quarvo Imported Samples"), sampleManager(owner)
{
}

ZOR_ImportedLibraryTask::~ZOR_ImportedLibraryTask()
{
    // The flag comes first, since jobs ask for it between files. The pending update goes last,
    // because a job that is just ending may still trigger one.
    state.cancelRequested = true;
    stopThread(zor::kWaitForever);
    cancelPendingUpdate();
}

bool ZOR_ImportedLibraryTask::isAnyTaskActive()
{
    // Takes the lock for a moment and drops it at once, so the answer may be out of date by the
    // time the caller uses it.
    return !zor::FolderLock(files().dataFolder).isGranted();
}

bool ZOR_ImportedLibraryTask::importFolders(const juce::StringArray& paths, bool copyFiles)
{
    return begin(
        Mode::importFolders,
        [this, paths, copyFiles]
        {
            // A note that was there already may be of other copies, which this run does not look for.
            const bool othersMayLackRows = zor::mayHaveCopiesWithoutRows();
            // Noted before the first copy, so that a process that dies before the rows are written
            // leaves the note for `runFirstLibraryPreparation` to find.
            if (copyFiles)
                zor::noteCopiesUnderWay();
            if (const auto collected = zor::collectDroppedFolders(state, paths, copyFiles))
                zor::addDroppedFiles(state, *collected);
            if (copyFiles && state.results.wentThrough() && !othersMayLackRows)
                zor::noteCopiesHaveRows();
            // What could not be saved, if anything, says why after the files that did not come in.
            if (auto& results = state.results; !results.notCopied.isEmpty() || results.notSaved > 0)
                results.errorText =
                    (zor::describeFailedCopies(results.notCopied, results.notSaved) + " " + results.errorText).trim();
            finish();
        });
}

bool ZOR_ImportedLibraryTask::runFirstLibraryPreparation()
{
    // Set even when the run is then refused, so a second call on this object does nothing.
    if (std::exchange(preparationWasTried, true))
        return false;

    // What an import copied before it died gets its rows now, however recently it was copied.
    if (zor::isLibraryPrepared())
        return zor::mayHaveCopiesWithoutRows() && beginRebuild([this] { rescan(true); });

    return beginRebuild(
        [this]
        {
            if (!zor::backUpBeforeFirstRebuild())
                return release();

            const auto snapshot = zor::computeSnapshot(state);
            if (!snapshot)
                return release();

            rebuild();
            if (state.results.wentThrough())
                zor::markLibraryPrepared(state.results);
            finish(snapshot->signature);
        });
}

bool ZOR_ImportedLibraryTask::rescanImportedFolderIfChanged()
{
    return zor::isLibraryPrepared() && beginRebuild([this] { rescan(false); });
}

bool ZOR_ImportedLibraryTask::rescanImportedFolder()
{
    return beginRebuild([this] { rescan(true); });
}

bool ZOR_ImportedLibraryTask::startRelocation(const juce::File& newFolder)
{
    return begin(Mode::relocate,
                 [this, newFolder]
                 {
                     // The copies of one that did not finish would look like files that the target has already.
                     zor::rollBackUnfinishedRelocation();
                     plan = zor::planRelocation(state, newFolder);
                     if (state.shouldStop() || !state.results.wentThrough())
                         return finish();
                     // The thread ends here but the claim stays held, so other tasks are refused
                     // until the plan is confirmed or declined.
                     state.status = Status::awaitingConfirmation;
                 });
}

void ZOR_ImportedLibraryTask::confirmRelocation()
{
    if (getStatus() != Status::awaitingConfirmation || plan.rejectionText.isNotEmpty())
        return;

    state.beginStage(Status::moving, plan.items.size());
    start(
        [this]
        {
            // The callback may fire before `finish` has left any rows; `handleAsyncUpdate` then
            // reloads them in the background.
            zor::relocateImportedFolder(state, plan.newFolder, [this] { triggerAsyncUpdate(); });
            finish();
        });
}

void ZOR_ImportedLibraryTask::dismissResults()
{
    if (getStatus() == Status::finished)
        state.status = Status::idle;
}

void ZOR_ImportedLibraryTask::cancel()
{
    state.cancelRequested = true;
    if (getStatus() == Status::awaitingConfirmation)
    {
        // No job is left to see the flag while the question is open, so the stop is noted here and
        // `finish` runs on the calling thread.
        state.results.stopped = true;
        finish();
    }
}

bool ZOR_ImportedLibraryTask::beginRebuild(std::function<void()> newJob)
{
    return files().getImportedFolder().isDirectory() && begin(Mode::rebuild, std::move(newJob));
}

bool ZOR_ImportedLibraryTask::begin(Mode newMode, std::function<void()> newJob)
{
    // A relocation that is `finished` refuses new runs too, until `dismissResults` sets it to
    // `idle`.
    if (getStatus() != Status::idle)
        return false;

    if (!claim.emplace(files().dataFolder).isGranted())
    {
        claim.reset();
        return false;
    }

    mode = newMode;
    state.cancelRequested = false;
    state.results = {};
    state.beginStage(Status::scanning, 0);
    start(std::move(newJob));
    return true;
}

void ZOR_ImportedLibraryTask::start(std::function<void()> newJob)
{
    // Setting its status was the last thing that the previous job did.
    waitForThreadToExit(-1);

    job = std::move(newJob);
    if (!startThread(mode == Mode::relocate ? Priority::normal : Priority::low))
    {
        state.results.stopped = true;
        release();
    }
}

void ZOR_ImportedLibraryTask::rescan(bool evenIfUnchanged)
{
    const auto snapshot = zor::computeSnapshot(state);
    // Without `evenIfUnchanged`, a folder that changed recently or still has the last signature is
    // left for a later call. With it, both tests are skipped, but a snapshot is still needed.
    const bool isDue = snapshot && (evenIfUnchanged ||
                                    (!snapshot->changedRecently && snapshot->signature != zor::readLastSignature()));
    if (!isDue || !zor::backUpBeforeRebuild())
        return release();

    rebuild();
    finish(snapshot->signature);
}

void ZOR_ImportedLibraryTask::rebuild()
{
    // Existing rows claim their files first, and what is left over gets new rows. The other way
    // round, a file whose row has an outdated path could end up with two.
    if (const auto unclaimed = zor::reconcileRows(state))
        zor::addNewFiles(state, *unclaimed);
}

/** `signature` is that of the folder when the run began, so that what changed meanwhile is seen by the next. */
void ZOR_ImportedLibraryTask::finish(std::optional<juce::String> signature)
{
    // Drops and relocations pass no signature, so the folder is measured now, with their own
    // changes in it, and the next rescan does not take those for news.
    if (state.results.wentThrough() && !signature)
        if (const auto snapshot = zor::computeSnapshot(state))
            signature = snapshot->signature;

    if (state.results.wentThrough() && signature)
        zor::writeLastSignature(*signature);

    // A rebuild gives every file in the Imported folder its row.
    if (mode == Mode::rebuild && state.results.wentThrough())
        zor::noteCopiesHaveRows();

    // Read here, so that the message thread need only take the rows in.
    auto read = sampleManager.readSamples();
    {
        // The rows were read before locking, so the message thread waits here for no database
        // work. Rows not yet taken in are replaced by these newer ones.
        const std::scoped_lock guard(problemLock);
        readSamples = std::move(read);
        if (mode == Mode::importFolders && state.results.errorText.isNotEmpty())
            dropProblem = state.results.errorText;
    }
    triggerAsyncUpdate();
    release();
}

void ZOR_ImportedLibraryTask::release()
{
    // The status must come last: once it rests, the message thread may read the results or start a
    // run that puts a new lock into `claim`.
    state.results.folder = files().getImportedFolder();
    claim.reset();
    state.status = mode == Mode::relocate ? Status::finished : Status::idle;
}

void ZOR_ImportedLibraryTask::handleAsyncUpdate()
{
    juce::String problem;
    std::optional<ZOR_SampleManager::ReadSamples> read;
    {
        // JUCE may merge several triggers into one call. Taking both values out under the lock
        // delivers each of them once.
        const std::scoped_lock guard(problemLock);
        problem = std::exchange(dropProblem, {});
        read = std::exchange(readSamples, {});
    }
    if (read)
        sampleManager.takeSamples(std::move(*read));
    else
        sampleManager.reloadSamplesInBackground();

    if (problem.isNotEmpty() && onDropFailed)
        onDropFailed(problem);
}
