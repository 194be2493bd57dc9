#pragma once

#include <memory>
#include <span>
#include <vector>

namespace zor
{
/** What is measured once for each cycle of a sample's body. Positions are in frames. */
struct CycleTable
{
    std::vector<double> boundaries;    ///< the rising zero crossings of the fundamental; one more than there are cycles
    std::vector<float> leftAtBoundary; ///< the left channel's own value there
    std::vector<float> rightAtBoundary; ///< and the right channel's
    std::vector<float> amplitudes;      ///< of a sine with the energy of the mono mix
    std::vector<float> cycleRms;        ///< the root of the mean of left squared plus right squared
    std::vector<int> loopEnds;          ///< the boundary at which the longest even loop from each cycle ends
};

/** The cycle structure of a pitched sample: an onset of a few gliding cycles, a steady run, and the best loop in
    that run. It never changes once it is made, so any thread may read it. */
class CycleAnalysis
{
public:
    enum class Status
    {
        steadyRunFound,
        badInput,
        silent,
        tooShort,
        noPeriod,
        tooFewCrossings,
        noEnergy,
        noSteadyStart,
        steadyRunTooShort
    };

    static constexpr int kFewestSteadyCycles = 3;

    /** An empty `right` stands for a copy of `left`. Never null. */
    static std::shared_ptr<const CycleAnalysis> analyse(std::span<const float> left, std::span<const float> right,
                                                        double sampleRate);

    /** A variant whose steady run starts `shift` cycles later as far as the body allows. Null
        when that moves nothing. It shares the cycle table; `left` is the audio that was analysed. */
    std::shared_ptr<const CycleAnalysis> shifted(int shift, std::span<const float> left) const;

    bool isValid() const { return status == Status::steadyRunFound; }
    int numCycles() const { return static_cast<int>(cycles->amplitudes.size()); }
    double boundary(int index) const { return cycles->boundaries[static_cast<size_t>(index)]; }
    float amplitude(int cycle) const { return cycles->amplitudes[static_cast<size_t>(cycle)]; }

    Status status = Status::badInput;
    double sampleRate = 0.0;
    double fundamental = 0.0; ///< in Hz; only a rough estimate unless the analysis is valid

    /** Never null, but empty unless the analysis is valid. */
    std::shared_ptr<const CycleTable> cycles = std::make_shared<CycleTable>();

    int cyclesBefore = 0; ///< the cycles of the onset, which is also the first cycle of the steady run

    // The best loop of at most a second, as boundaries.
    int loopStartCycle = -1;
    int loopEndCycle = -1;

    // A plain span of the steady run: from a quarter into it to the last boundary before three quarters where it is
    // still at 80 % of its first level, as a cycle and a boundary. -1 without a steady run.
    int startCycle = -1;
    int endCycle = -1;

    // The two ends of that span moved onto the nearest rising zero crossings of the left channel, in frames. -1 when
    // the span would shrink to less than half a cycle.
    double snapStart = -1.0;
    double snapEnd = -1.0;

private:
    void snapToZeroCrossings(std::span<const float> left);
    void findBestLoop();
};
} // namespace zor
