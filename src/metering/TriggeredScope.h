#pragma once

#include "metering/SignalTap.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <mutex>

namespace zor
{
/** An oscilloscope that starts each trace at a rising zero crossing, so that a steady note stands still.

    The audio thread adds samples and may clear; the render thread finds the trigger and makes the trace; the rest
    is for the message thread. Whoever shows the scope calls `refresh` for every frame. */
class TriggeredScope : public juce::Component, private juce::TimeSliceClient
{
public:
    explicit TriggeredScope(juce::TimeSliceThread& thread);
    ~TriggeredScope() override;

    /** Only while no samples are added. */
    void prepare(double sampleRate);

    void addSamples(std::span<const float> frames) noexcept { tap.push(frames, 1.0f); }
    void clear() noexcept { clearRequested = true; }

    /** A sample of 1 lies `factor` half-heights above the middle. */
    void setVerticalZoomFactor(float factor) { verticalZoom = factor; }
    void setTraceColour(juce::Colour colour) { traceColour = colour; }

    /** The signal at evenly spaced points from the left edge to the right. */
    std::vector<float> getTrace() const;

    void paint(juce::Graphics& g) override;

    /** Repaints if the trace has changed, and asks for the next one. Returns whether a signal is coming in. */
    bool refresh();

private:
    int useTimeSlice() override;
    void takeNewSamples();
    std::vector<float> renderTrace() const;

    juce::TimeSliceThread& renderThread;
    SignalTap tap;
    std::atomic<bool> clearRequested{false};

    std::mutex historyLock;
    std::vector<float> history;
    size_t shownFrames = 0;

    mutable std::mutex traceLock;
    std::vector<float> trace;
    std::atomic<bool> traceChanged{false};

    float verticalZoom = 1.0f;
    juce::Colour traceColour = juce::Colours::white;
};
} // namespace zor
