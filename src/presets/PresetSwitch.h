#pragma once

#include "platform/SilenceRequest.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

namespace zor
{
/** Changes the preset while the instrument plays, without a click.

    The message thread requests a preset, which wakes the worker. The worker asks for silence; the audio thread fades
    one block out and renders no more; the worker loads the latest request and lets the audio thread go on. The audio
    thread's whole share is one atomic flag. */
class PresetSwitch : private juce::Thread
{
public:
    /** `loadRequest` runs on the worker, in silence. It gets its preset from `takeRequest`. */
    explicit PresetSwitch(std::function<void()> loadRequest);
    ~PresetSwitch() override { stop(); }

    // Any thread but the audio thread.

    /** Takes the place of a request that still waits. One that comes during a load is served after it. */
    void request(const juce::File& presetFile);
    std::optional<juce::File> takeRequest();

    /** Drops what is queued and waits for a load that has begun. Only for shutting down. */
    void stop();

    /** From a request until its load has ended. */
    bool isBusy() const { return unfinishedJobs > 0; }

    /** No block will come to be faded out, so presets load at once until the next one does. */
    void audioStopped() { fade.audioStopped(); }

    // The audio thread.

    /** Call it at the start of every block. While it returns false the block is to be silent. */
    bool beginBlock() noexcept { return fade.beginBlock(); }

    /** Call it after a rendered block. When it returns true, that block is to be faded out. */
    bool takeFadeOut() noexcept { return fade.takeFadeOut(); }

private:
    void run() override;
    bool hasRequest();

    const std::function<void()> load;

    std::mutex requestLock;
    std::optional<juce::File> requested;

    SilenceRequest fade;
    std::atomic<int> unfinishedJobs{0};
};
} // namespace zor
