#pragma once

#include "bus/MessageBroadcaster.h"
#include "library/BackgroundWork.h"
#include "library/Sample.h"
#include "library/SampleList.h"

#include <juce_audio_formats/juce_audio_formats.h>

class ZOR_ImportedLibraryTask;

namespace zor
{
class DraftSweep;
}

/** The part of the current sample that the sample editor shows. */
struct SampleViewWindowState
{
    float startSeconds = 0.0f;
    float endSeconds = 0.0f;
    bool valid = false;
};

/** The sample library in memory: the list of its records and the sample that is loaded. It posts `samplesReloaded`
    after every reload. The message thread changes the library; any thread but the audio thread may read and load. */
class ZOR_SampleManager : public ZOR_MessageBroadcaster, private juce::Timer
{
public:
    ZOR_SampleManager();
    ~ZOR_SampleManager() override;

    /** The list as it is now. A reload makes a new one and leaves this one as it is. */
    std::shared_ptr<const zor::SampleList> getSamples() const;

    // These two give a default record when there is no such sample.
    ZOR_SampleDescriptor getSample(int index) const;
    ZOR_SampleDescriptor findSampleByUuid(const juce::String& uuid) const;

    std::optional<int> indexOfUuid(const juce::String& uuid) const;
    static juce::File getSampleFile(const ZOR_SampleDescriptor& record);

    /** When the database cannot be read, the list stays as it was and the result is false. When that is because
        another instance keeps even readers out for a moment, it reads again soon, until it gets the rows. */
    bool reloadSamples();

    /** All rows as they are now, read and ordered on the calling thread, which may be any, to be handed to
        `takeSamples`. None when the database cannot be read. */
    struct ReadSamples
    {
        std::shared_ptr<const zor::SampleList> list;
        int changesBefore; ///< of this manager, when the rows were read
    };
    std::optional<ReadSamples> readSamples() const;

    /** Makes a list read elsewhere the library's, unless the library changed while it was read: then it is read
        again, in the background. Message thread. */
    void takeSamples(ReadSamples read);

    /** The same as `reloadSamples`, but the message thread only takes the list in. */
    void reloadSamplesInBackground();

    /** Waits for a reload in the background, and takes its list in. For tests. */
    void finishReloading() { work.finishNow(); }

    /** Changes some fields of a row as it stands in the database, and the list takes in that row alone. */
    juce::Result changeSample(const juce::String& uuid, const std::function<void(ZOR_SampleDescriptor&)>& change);

    /** Removes the row. With `deleteFile` its file goes too, unless it is linked or another row uses it. */
    juce::Result deleteSample(const ZOR_SampleDescriptor& record, bool deleteFile);

    /** Copies or links files into the library as one batch, and gives the samples of those that got a row. The
        files that could be read but not copied, for want of room or otherwise, go to `notCopied` when it is given,
        and why the rows could not be written to `notSaved`. */
    std::vector<std::shared_ptr<ZOR_Sample>> addSamplesFromFiles(const juce::StringArray& paths,
                                                                 juce::Array<juce::File>* notCopied = nullptr,
                                                                 juce::String* notSaved = nullptr);

    /** Takes whole folders into the library, in the background. Nothing happens while other such work runs: the
        result is then false. */
    bool importFiles(const juce::StringArray& folders);

    /** The worker that looks after the Imported folder. Message thread. */
    ZOR_ImportedLibraryTask& getImportTask() { return *importTask; }

    /** Files a sample under a tag and a name, as a sound designer's. A new tag moves its file into that tag's folder;
        a linked file is copied. On failure nothing has changed. */
    juce::Result fileSample(const juce::String& uuid, const juce::String& tag, const juce::String& name);

    /** Gives a sample whose file has gone a copy of `file`, in the folder where such a sample belongs. */
    juce::Result relocateSample(const juce::String& uuid, const juce::File& file);

    /** Makes the sample current. Null when it cannot be loaded; the current sample then stays. */
    std::shared_ptr<ZOR_Sample> loadSampleByUuid(const juce::String& uuid);

    void setCurrentSample(std::shared_ptr<ZOR_Sample> sample);
    std::shared_ptr<ZOR_Sample> getCurrentSample() const;

    /** Set while the sample that was asked for last has no file or no row. */
    std::optional<juce::String> getMissingUuid() const;
    void clearMissingSample();

    /** Starts afresh whenever the current sample changes. */
    SampleViewWindowState getViewWindow() const;
    void setViewWindow(const SampleViewWindowState& window);

    /** Whether files that are added get copied into the Imported folder, or are linked where they lie. */
    std::atomic<bool> copyImported{true};

    /** Called by `addSamplesFromFiles` once its copies are in place and before their rows are written, which is
        where a scan of the Imported folder by this or another instance may find them first. */
    std::function<void()> onCopiesMade;

private:
    void timerCallback() override { reloadSamples(); }
    void relocateMissingFiles();
    void deleteFileIfUnused(const juce::File& file) const;
    std::shared_ptr<ZOR_Sample> load(const ZOR_SampleDescriptor& record);
    void markMissing(const juce::String& uuid);

    /** The list with these rows taken in as they stand in the database now, and the rows of `goneIds` left out. */
    void takeRows(const juce::StringArray& uuids, const std::set<int>& goneIds = {});
    void swapIn(std::shared_ptr<const zor::SampleList> list);

    mutable std::mutex lock;
    std::shared_ptr<const zor::SampleList> samples = std::make_shared<zor::SampleList>();
    std::shared_ptr<ZOR_Sample> currentSample;
    std::optional<juce::String> missingUuid;
    SampleViewWindowState viewWindow;

    std::atomic<int> numChanges{0}; ///< of the list, so that one read meanwhile is known to be older

    const std::unique_ptr<ZOR_ImportedLibraryTask> importTask;
    std::unique_ptr<zor::DraftSweep> draftSweep;
    zor::BackgroundWork work{"Quarvo sample rows"}; ///< last, so that it stops before the rest goes
};
