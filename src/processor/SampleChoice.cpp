/*
 * Carries out a user's choice of sample: it loads the sample into the engine and puts the
 * sampler's markers back to their defaults. A choice by uuid is first looked up in the library,
 * whereas dropped paths are first added to it. Files are taken in at once and folders are left to
 * a background import, so a TakeInOutcome can report on both.
 */
#include "processor/SampleChoice.h"

#include "interfaces/LevelManagerInterface.h"
#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "library/imported/ImportRun.h"
#include "params/ParameterManager.h"

namespace zor
{
void resetSampleMarkers(ZOR_ProcessorInterface& processor)
{
    // The outer markers first, because they bound the inner ones.
    static constexpr std::pair<Param, float> kResetValues[] = {
        {Param::samplerStart, 0.0f},   {Param::samplerEnd, 1.0f},      {Param::samplerFadeIn, 0.0f},
        {Param::samplerFadeOut, 0.9f}, {Param::samplerLoopOn, 0.0f},   {Param::samplerLoopStart, 0.0f},
        {Param::samplerLoopEnd, 1.0f}, {Param::samplerCrossfade, 0.0f}};

    for (const auto& [index, value] : kResetValues)
        processor.getParameterManager().setParameterValue(index, value);
}

bool chooseSample(ZOR_ProcessorInterface& processor, const juce::String& uuid)
{
    auto& engine = processor.getLevelManager();
    // An unknown uuid ends here with nothing changed. Past this point the markers are reset even
    // if the sample does not load, but only a loaded one is noted as recent.
    if (!processor.getSampleManager().indexOfUuid(uuid))
        return false;

    const bool isLoaded = engine.selectSampleByUuid(uuid, ZOR_LevelManagerInterface::kStoredRootNote, false);
    if (isLoaded)
        ZOR_PersistentStore::getInstance()->touchRecent(engine.findSampleByUuid(uuid));

    resetSampleMarkers(processor);
    return isLoaded;
}

bool chooseRecentSample(ZOR_ProcessorInterface& processor, const ZOR_SampleDescriptor& recent)
{
    // The engine is asked only for a uuid that the library still has. The markers are reset in
    // either case.
    const bool isLoaded = processor.getSampleManager().indexOfUuid(recent.uuid) &&
                          processor.getLevelManager().selectSampleByUuid(recent.uuid, recent.getRootNote(), false);
    resetSampleMarkers(processor);
    return isLoaded;
}

juce::String TakeInOutcome::describeProblem() const
{
    // Only the first problem that applies is told, the most specific one first. The text in
    // notSaved is put inside a sentence, so it has to come without its own full stop.
    if (!notCopied.isEmpty())
        return describeFailedCopies(notCopied);
    if (notSaved.isNotEmpty())
        return "Quarvo couldn't add that sample. " + notSaved + ".";
    return noneCameIn ? "Quarvo couldn't add that sample. It may be damaged, or the disk may be full." : "";
}

TakeInOutcome takeInAndChoose(ZOR_ProcessorInterface& processor, const juce::StringArray& paths)
{
    juce::StringArray folders, files;
    // A path that does not exist is no directory, so it counts as a file.
    for (const auto& path : paths)
        (juce::File(path).isDirectory() ? folders : files).add(path);

    // The files first: the background task holds the database for a moment at a time. As the facade adds them, but
    // with word of the copies that failed.
    TakeInOutcome outcome;
    auto& library = processor.getSampleManager();
    const auto samples = files.isEmpty() ? std::vector<std::shared_ptr<ZOR_Sample>>()
                                         : library.addSamplesFromFiles(files, &outcome.notCopied, &outcome.notSaved);
    if (!samples.empty())
    {
        // Of several files only the first that came in goes on the sampler; the others are just
        // added to the library. The markers stay as they are if the engine does not take it.
        library.setCurrentSample(samples.front());
        if (processor.getLevelManager().setSample(samples.front(), false))
            resetSampleMarkers(processor);
    }

    if (!folders.isEmpty())
        outcome.importsFolders = library.importFiles(folders);
    // Stays false for a drop of folders alone, whose result is not known yet.
    outcome.noneCameIn = !files.isEmpty() && samples.empty();
    return outcome;
}
} // namespace zor
