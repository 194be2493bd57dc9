#pragma once

#include "library/SampleManager.h"
#include "library/imported/RelocationPlan.h"
#include "platform/FolderLock.h"

#include <mutex>

/** The one background worker that changes the Imported folder and the rows that point into it. Of all tasks in all
    instances only one works at a time; a start that is refused returns false. After a run the sample manager reloads.
    Every call is for the message thread. */
class ZOR_ImportedLibraryTask : private juce::Thread, private juce::AsyncUpdater
{
public:
    enum class Mode
    {
        none,
        relocate,
        rebuild,
        importFolders
    };

    using Status = zor::ImportStatus;

    explicit ZOR_ImportedLibraryTask(ZOR_SampleManager& owner);
    ~ZOR_ImportedLibraryTask() override;

    // Background runs, which end `idle`.
    bool importFolders(const juce::StringArray& paths, bool copyFiles);

    /** A backup and a rebuild, unless one has gone through before; after one, a rebuild only where an import may
        have died between its copies and their rows. It is tried only once. */
    bool runFirstLibraryPreparation();

    /** Rebuilds a prepared library whose Imported folder has changed and has come to rest. */
    bool rescanImportedFolderIfChanged();
    bool rescanImportedFolder();

    // A relocation stops at `awaitingConfirmation` with its plan, and stays `finished` until it is dismissed.
    bool startRelocation(const juce::File& newFolder);
    void confirmRelocation();
    void dismissResults();

    /** Stops the work within one file, or declines the plan. */
    void cancel();

    Mode getMode() const { return getStatus() == Status::idle ? Mode::none : mode; }
    Status getStatus() const { return state.status; }
    int getProgressDone() const { return state.progressDone; }
    int getProgressTotal() const { return state.progressTotal; }
    bool isCancelRequested() const { return state.cancelRequested; }

    /** From the start of a run to its end, an open question included. */
    bool isActive() const { return getStatus() != Status::idle && getStatus() != Status::finished; }

    /** Told, on the message thread, why folders dropped in the background did not come in: there is no dialog to
        show it. */
    std::function<void(const juce::String& problem)> onDropFailed;

    /** Whether this task or any other is active. It asks the system, so it is no call for a timer. */
    static bool isAnyTaskActive();

    /** Only while `awaitingConfirmation`. */
    const zor::RelocationPlan& getPlan() const { return plan; }

    /** Only while the task is not active. */
    const zor::ImportResults& getResults() const { return state.results; }

private:
    bool begin(Mode newMode, std::function<void()> newJob);
    bool beginRebuild(std::function<void()> newJob);
    void start(std::function<void()> newJob);
    void run() override { job(); }
    void handleAsyncUpdate() override;

    void rescan(bool evenIfUnchanged);
    void rebuild();
    void finish(std::optional<juce::String> signature = {});
    void release();

    ZOR_SampleManager& sampleManager;
    Mode mode = Mode::none;
    bool preparationWasTried = false;

    // The task's thread has these from its start until it next sets a status at which it rests.
    std::function<void()> job;
    std::optional<zor::FolderLock> claim;
    zor::ImportRun state;
    zor::RelocationPlan plan;

    std::mutex problemLock;
    juce::String dropProblem;                                  ///< from the task's thread, for `onDropFailed`
    std::optional<ZOR_SampleManager::ReadSamples> readSamples; ///< by the task's thread, for the sample manager
};
