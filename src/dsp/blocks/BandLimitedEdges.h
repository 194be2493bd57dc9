#pragma once

#include "interfaces/ModuleIds.h"

#include <array>

namespace zor
{
/** Builds a band-limited waveform from a naive one. The naive samples are written a few frames ahead, and wherever
    the waveform jumps or turns, the difference between a low-passed edge and the ideal one is added around it. */
class BandLimitedEdges
{
public:
    static constexpr int kLatencyFrames = 4;
    static constexpr int kEdgeFrames = 72;

    /** Computes the tables when it is the first. */
    BandLimitedEdges();

    // `frame` counts from the start of the sub-block. The edge lies `framesAgo`, from 0 to 1, before it.
    void addBandLimitedStep(int frame, double framesAgo, float height);
    void addBandLimitedRamp(int frame, double framesAgo, float slopeChangePerFrame);

    /** Adds the naive waveform's value, and returns the finished sample that comes out at this frame. */
    float exchange(int frame, float naive)
    {
        pending[frame + kLatencyFrames] += naive;
        return pending[frame];
    }

    void endSubBlock(int numFrames);
    void clear() { pending.fill(0.0f); }

private:
    struct Table;

    void add(const Table& table, int frame, double framesAgo, float scale);

    const Table& stepTable;
    const Table& rampTable;
    std::array<float, kMaxSubBlockFrames + kEdgeFrames> pending{};
};
} // namespace zor
