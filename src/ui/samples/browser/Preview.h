#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "library/SampleManager.h"
#include "library/browser/BrowserEntry.h"

namespace zor::browser
{
/** Knows which of the browser's samples the engine's preview is playing. */
class Preview
{
public:
    explicit Preview(ZOR_LevelManagerInterface& levelManager) : engine(levelManager) {}

    void start(const BrowserEntry& entry)
    {
        if (!entry.isPlayable())
            return;

        previewUuid = entry.descriptor.uuid;
        previewStartMs = juce::Time::getMillisecondCounter();
        engine.previewSampleFile(ZOR_SampleManager::getSampleFile(entry.descriptor), ZOR_Sample::kLongestSeconds);
    }

    void stop()
    {
        previewUuid.clear();
        engine.stopPreview();
    }

    void toggle(const BrowserEntry& entry) { getPlayingUuid() == entry.descriptor.uuid ? stop() : start(entry); }

    bool followsSelection() const { return engine.isPreviewEnabled(); }

    /** Empty when nothing plays. A preview counts as playing from its start, which takes a moment to be heard. */
    juce::String getPlayingUuid() const
    {
        const bool hasJustStarted = juce::Time::getMillisecondCounter() - previewStartMs < kStartingMs;
        return hasJustStarted || engine.isPreviewPlaying() ? previewUuid : juce::String();
    }

    /** In seconds, while this sample is heard. */
    std::optional<double> getPosition(const juce::String& uuid) const
    {
        const bool isHeard = uuid.isNotEmpty() && uuid == previewUuid && engine.isPreviewPlaying();
        return isHeard ? std::optional(engine.getPreviewPosition()) : std::nullopt;
    }

private:
    static constexpr juce::uint32 kStartingMs = 300;

    ZOR_LevelManagerInterface& engine;
    juce::String previewUuid;
    juce::uint32 previewStartMs = 0;
};
} // namespace zor::browser
