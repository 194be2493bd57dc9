#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "metering/Analyser.h"
#include "metering/TriggeredScope.h"
#include "params/Setting.h"
#include "platform/Threads.h"

enum class SpectrumCurve
{
    vmox,
    synth,
    sampler
};

namespace zor
{
/** The oscilloscope and the three spectrum analysers, and the places in the voice that they listen to. */
class Displays
{
public:
    explicit Displays(SpectrumSetting spectrum);

    // While the audio device is stopped.
    void prepare(double sampleRate);
    void release();

    /** Audio thread, after each sub-block. `engine` is null when the voice rests. */
    void feed(const ZOR_LevelManagerInterface* engine, int numFrames, float spectrumGain) noexcept;

    /** Nothing is fed while no editor is open. */
    void setWatched(bool isWatched) { watched = isWatched; }

    // Message thread.
    bool isSpectrumEnabled() const { return analysers.front() != nullptr; }
    bool takeNewSpectrumData();
    void createSpectrumPath(juce::Path& path, juce::Rectangle<int> bounds, SpectrumCurve curve) const;
    TriggeredScope& getScope() { return scope; }

private:
    std::atomic<bool> watched{false};
    std::array<std::unique_ptr<Analyser>, 3> analysers; ///< by SpectrumCurve; all null when the spectrum is off
    SliceThread scopeRenderThread{"Scope Render Thread"};
    TriggeredScope scope{scopeRenderThread};
};
} // namespace zor
