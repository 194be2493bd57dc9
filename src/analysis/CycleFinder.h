#pragma once

#include "analysis/CycleAnalysis.h"

namespace zor
{
/** Where a sound's cycles lie. Without a steady run there are no boundaries, and the status says why. */
struct FoundCycles
{
    CycleAnalysis::Status status;
    double fundamental = 0.0;
    std::vector<double> boundaries{};
    std::vector<float> amplitudes{};
    int cyclesBefore = 0;
};

/** Filters `mono` down to its fundamental and takes the run of regular cycles, with the onset that leads into it. */
FoundCycles findCycles(std::span<const float> mono, double sampleRate);
} // namespace zor
