#pragma once

#include <atomic>

namespace zor
{
float rmsOf(const float* samples, int numFrames);

/** The largest magnitude. NaNs are passed over. */
float peakOf(const float* samples, int numFrames);

bool isConstant(const float* samples, int numFrames);

/** The index of the first note start on a gate cable, or `numFrames` when there is none. */
int findNoteStart(const float* gate, int numFrames);

/** A value that the audio thread moves once in each sub-block and that displays read from any thread. */
class Meter
{
public:
    float get() const { return value.load(std::memory_order_relaxed); }
    void set(float level) { value.store(level, std::memory_order_relaxed); }

    /** Covers `share` of the way to `level`. A level that is not finite is ignored. */
    void approach(float level, float share);

    /** Rises to `level` at once, and falls by `share` of the way. */
    void follow(float level, float share) { approach(level, level > get() ? 1.0f : share); }

private:
    std::atomic<float> value{0.0f};
};
} // namespace zor
