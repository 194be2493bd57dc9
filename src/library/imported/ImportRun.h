#pragma once

#include "library/SampleDescriptor.h"

#include <atomic>
#include <span>

namespace zor
{
enum class ImportStatus
{
    idle,
    scanning,
    copying, ///< the files of dropped folders
    awaitingConfirmation,
    moving,
    adding,
    finished
};

struct ImportResults
{
    juce::File folder{}; ///< the Imported folder when the run ended
    int moved = 0;
    int foundAgain = 0;
    int added = 0;
    int tooLong = 0; ///< of those added: they will play shortened
    int unreadable = 0;
    int stillMissing = 0;
    int notAdded = 0;
    juce::Array<juce::File> notCopied{}; ///< of a drop, in the order they were tried
    int notSaved = 0;                    ///< copies of a drop that went again, since their rows could not be written
    bool stopped = false;
    juce::String errorText{};

    bool wentThrough() const { return !stopped && errorText.isEmpty(); }
};

/** Says how many files did not come in and which could not be copied: "2 files did not come in. Couldn't copy
    "a.wav" and "b.wav"." Past a few, the rest are counted. `numNotSaved` copies, which went again for want of their
    rows, count among those that did not come in. */
juce::String describeFailedCopies(const juce::Array<juce::File>& files, int numNotSaved = 0);

/** The line that follows the import of dropped folders while it runs: "Importing: copying 12 of 40 files...". */
juce::String describeDropProgress(ImportStatus status, int done, int total);

/** What the import of dropped folders brought in, once it has ended: "Imported 38 files. 2 did not come in." */
juce::String describeDropOutcome(const ImportResults& results);

/** Whether it says that files did not come in. */
bool leftFilesOut(const ImportResults& results);

/** What the steps of one run on the Imported folder share. The atomics are for any thread; everything else belongs
    to the thread that does the work. */
class ImportRun
{
public:
    /** Few enough that the interface never waits long for the database, many enough that commits cost nothing. */
    static constexpr size_t kRowsPerTransaction = 250;

    std::atomic<ImportStatus> status{ImportStatus::idle};
    std::atomic<int> progressDone{0}; ///< while scanning, the files found so far
    std::atomic<int> progressTotal{0};
    std::atomic<bool> cancelRequested{false};

    ImportResults results;

    void beginStage(ImportStatus stage, size_t numItems);

    /** Asked before each file. A stop is noted in the results. */
    bool shouldStop();

    /** The WAV and AIFF files below a folder, linked folders included, each once, however many paths lead to it.
        None when the run is stopped. Scans leave drafts out and delete nothing. */
    std::optional<std::vector<juce::File>> scanAudioFiles(const juce::File& folder);

    /** Every file below a folder, and no links. */
    std::optional<std::vector<juce::File>> scanAllFiles(const juce::File& folder);

    // When one of these fails, the run has failed, and the results say so.
    std::optional<std::vector<ZOR_SampleDescriptor>> readRows();
    bool write(const std::function<juce::Result()>& transaction);

    /** Writes where each sample's file lies, its tag and its source. The rest of the rows stays as it is by now. */
    bool saveLocations(std::span<const ZOR_SampleDescriptor> rows);

    void failToCopy(const juce::File& source, const juce::String& consequence = {});
    void failToSave(const juce::Result& why);

private:
    std::optional<std::vector<juce::File>> scan(const juce::File& folder, bool audioOnly);
};
} // namespace zor
