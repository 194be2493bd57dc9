#include "processor/SampleChoice.h"

#include "interfaces/LevelManagerInterface.h"
#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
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
    const bool isLoaded = processor.getSampleManager().indexOfUuid(recent.uuid) &&
                          processor.getLevelManager().selectSampleByUuid(recent.uuid, recent.getRootNote(), false);
    resetSampleMarkers(processor);
    return isLoaded;
}

bool takeInAndChoose(ZOR_ProcessorInterface& processor, const juce::StringArray& paths)
{
    juce::StringArray folders, files;
    for (const auto& path : paths)
        (juce::File(path).isDirectory() ? folders : files).add(path);

    // The files first: the background task holds the database for a moment at a time.
    auto& engine = processor.getLevelManager();
    const auto samples =
        files.isEmpty() ? std::vector<std::shared_ptr<ZOR_Sample>>() : engine.addSampleFiles(files, true);
    if (!samples.empty() && engine.setSample(samples.front(), false))
        resetSampleMarkers(processor);

    if (!folders.isEmpty())
        processor.getSampleManager().importFiles(folders);
    return files.isEmpty() || !samples.empty();
}
} // namespace zor
