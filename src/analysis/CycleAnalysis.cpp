/*
 * Builds the description of a pitched sample: a table with an entry for each cycle, and from it a
 * plain span and a best loop. The cycles are found in a mono mix, while their levels and tone are
 * measured on both channels. The table does not depend on where the steady run begins, so a
 * shifted variant shares it and repeats only the two choices. Both choices read the table and the
 * start of the steady run, which therefore have to be set first.
 */
#include "analysis/CycleAnalysis.h"

#include "analysis/CycleFinder.h"
#include "analysis/Interpolation.h"

#include <cmath>
#include <optional>

namespace zor
{
namespace
{
constexpr size_t kFewestFrames = 2048;
constexpr double kLowestRateHz = 8000.0;
constexpr float kTinyLevel = 0.000001f;

/** A later loop has to be clearly better: the earlier part of a sound is the fuller one. */
constexpr double kLoopImprovement = 1.05;

// How far the cycles of a loop may stray from its first, as ratios.
constexpr float kQuietestInLoop = 0.89f, kLoudestInLoop = 1.12f;
constexpr float kDullestInLoop = 0.88f, kBrightestInLoop = 1.12f;

/** How far the end of the plain span may lie below the level of its start. */
constexpr float kLowestEndLevel = 0.8f;

/** How far a span's ends may move to find a zero crossing. */
constexpr double kSnapReachInCycles = 0.25;

/** A loop leaves out the first eighth of the steady run, but no more cycles than this. */
constexpr int kMostCyclesBeforeLoop = 4;

struct CycleTone
{
    float rms = 0.0f;
    float slopeRatio = 0.0f; ///< grows with the overtones, whatever the pitch and the level: 2 pi for a sine
};

CycleTone measureTone(std::span<const float> left, std::span<const float> right, double start, double end)
{
    // Starts at 1 at the earliest, because the slope reads the frame before.
    const auto first = std::max<size_t>(static_cast<size_t>(start), 1);
    const auto last = std::min(static_cast<size_t>(end), left.size());
    if (last <= first)
        return {};

    double energy = 0.0;
    double sumEnergy = 0.0;
    double slopeEnergy = 0.0;
    for (size_t i = first; i < last; ++i)
    {
        const double sum = left[i] + right[i];
        const double slope = sum - (left[i - 1] + right[i - 1]);
        energy += left[i] * left[i] + right[i] * right[i];
        sumEnergy += sum * sum;
        slopeEnergy += slope * slope;
    }
    // Multiplying by the cycle's length cancels the pitch: a sine of 100 frames has a slope ratio
    // near 2 pi / 100 per frame, which gives 2 pi. An octave higher within the same cycle it would
    // give 4 pi.
    return {static_cast<float>(std::sqrt(energy / static_cast<double>(last - first))),
            sumEnergy > 0.0 ? static_cast<float>((end - start) * std::sqrt(slopeEnergy / sumEnergy)) : 0.0f};
}

/** A loop grows from its first cycle for as long as level and tone stay close to that cycle's, up to a second. */
int findLoopEnd(const CycleTable& table, const std::vector<float>& slopeRatios, size_t start, double framesPerSecond)
{
    // The floor keeps a silent first cycle from matching other silent ones: they would have to
    // reach 0.89 times the floor, so such a loop stays one cycle long.
    const float amplitude = std::max(table.amplitudes[start], kTinyLevel);
    const float slopeRatio = std::max(slopeRatios[start], kTinyLevel);
    const auto fits = [&](size_t cycle)
    {
        // With cycles of 480 frames at 48000 Hz, the length limit allows 100 cycles.
        return table.boundaries[cycle + 1] - table.boundaries[start] <= framesPerSecond &&
               table.amplitudes[cycle] >= kQuietestInLoop * amplitude &&
               table.amplitudes[cycle] <= kLoudestInLoop * amplitude &&
               slopeRatios[cycle] >= kDullestInLoop * slopeRatio && slopeRatios[cycle] <= kBrightestInLoop * slopeRatio;
    };

    // The end is a boundary index, so the loop covers the cycles from start to end - 1. The first
    // cycle is taken without a test, even if it is longer than a second.
    size_t end = start + 1;
    while (end + 1 < table.amplitudes.size() && fits(end))
        ++end;
    return static_cast<int>(end);
}

CycleTable tabulate(const FoundCycles& found, std::span<const float> left, std::span<const float> right,
                    double sampleRate)
{
    CycleTable table{found.boundaries, {}, {}, found.amplitudes, {}, {}};
    for (const double boundary : table.boundaries)
    {
        table.leftAtBoundary.push_back(interpolateCubic(left, boundary));
        table.rightAtBoundary.push_back(interpolateCubic(right, boundary));
    }

    std::vector<float> slopeRatios;
    for (size_t cycle = 0; cycle < table.amplitudes.size(); ++cycle)
    {
        const auto tone = measureTone(left, right, table.boundaries[cycle], table.boundaries[cycle + 1]);
        table.cycleRms.push_back(tone.rms);
        slopeRatios.push_back(tone.slopeRatio);
    }

    // Needs a pass of its own, since the search from one cycle reads the slope ratios of the
    // cycles after it.
    for (size_t cycle = 0; cycle < table.amplitudes.size(); ++cycle)
        table.loopEnds.push_back(findLoopEnd(table, slopeRatios, cycle, sampleRate));
    return table;
}
} // namespace

std::shared_ptr<const CycleAnalysis> CycleAnalysis::analyse(std::span<const float> left, std::span<const float> right,
                                                            double sampleRate)
{
    auto analysis = std::make_shared<CycleAnalysis>();
    analysis->sampleRate = sampleRate;
    if (right.empty())
        right = left;
    // Input turned away here keeps the default status, badInput, and an empty table.
    if (left.size() < kFewestFrames || right.size() != left.size() || sampleRate < kLowestRateHz)
        return analysis;

    std::vector<float> mono(left.size());
    std::ranges::transform(left, right, mono.begin(), [](float l, float r) { return (l + r) * 0.5f; });

    const auto found = findCycles(mono, sampleRate);
    // Status and fundamental are copied for failures too, so a caller can see the reason and any
    // rough pitch.
    analysis->status = found.status;
    analysis->fundamental = found.fundamental;
    if (analysis->isValid())
    {
        analysis->cycles = std::make_shared<CycleTable>(tabulate(found, left, right, sampleRate));
        analysis->cyclesBefore = found.cyclesBefore;
        analysis->snapToZeroCrossings(left);
        analysis->findBestLoop();
    }
    return analysis;
}

std::shared_ptr<const CycleAnalysis> CycleAnalysis::shifted(int shift, std::span<const float> left) const
{
    if (!isValid())
        return nullptr;

    // At least three cycles must remain steady: with 20 cycles and an onset of 4, a shift of 30
    // ends at 17 and a shift of -10 at 0. The upper limit cannot be negative, because a valid
    // analysis has three steady cycles or more.
    const int steadyStart = std::clamp(cyclesBefore + shift, 0, numCycles() - kFewestSteadyCycles);
    if (steadyStart == cyclesBefore)
        return nullptr;

    // The copy takes over the pointer to the table, not the table itself.
    auto variant = std::make_shared<CycleAnalysis>(*this);
    variant->cyclesBefore = steadyStart;
    variant->startCycle = variant->endCycle = -1;
    // Cleared because snapToZeroCrossings writes these only when the snapped span is long enough;
    // otherwise the old positions would survive.
    variant->snapStart = variant->snapEnd = -1.0;
    variant->snapToZeroCrossings(left);
    variant->findBestLoop();
    return variant;
}

void CycleAnalysis::snapToZeroCrossings(std::span<const float> left)
{
    const int steadyCycles = numCycles() - cyclesBefore;
    if (steadyCycles < kFewestSteadyCycles)
        return;

    // With an onset of 4 and 20 steady cycles, the span starts at cycle 9 and ends at boundary 19
    // at the latest.
    startCycle = cyclesBefore + std::max(steadyCycles / 4, 1);
    const int earliestEnd = startCycle + 1;
    const int latestEnd = std::min(numCycles() - 1, std::max(cyclesBefore + 3 * steadyCycles / 4, earliestEnd));
    const float endLevel = kLowestEndLevel * std::max(amplitude(startCycle), kTinyLevel);
    endCycle = latestEnd;
    if (latestEnd > earliestEnd)
    {
        // Searches backwards from the latest end for a cycle that is still loud enough. If there
        // is none, the span is a single cycle.
        endCycle = earliestEnd;
        for (int end = latestEnd; end > earliestEnd; --end)
            if (amplitude(end - 1) >= endLevel)
            {
                endCycle = end;
                break;
            }
    }

    // A cycle of 400 frames gives a reach of 100, and one of 7 frames a reach of 1.
    const double cycleLength = boundary(startCycle + 1) - boundary(startCycle);
    // In a cycle of a few frames, only a crossing right beside the boundary will do.
    auto reach = static_cast<std::ptrdiff_t>(kSnapReachInCycles * cycleLength);
    if (reach < 2)
        reach = 1;
    const auto snap = [&](double position)
    {
        const auto centre = static_cast<std::ptrdiff_t>(position);
        // The search stops before this frame, so the look at the next frame stays inside the
        // audio.
        const auto last = std::min(centre + reach, std::ssize(left) - 1);
        std::optional<std::ptrdiff_t> nearest;
        for (auto frame = std::max(centre - reach, std::ptrdiff_t{0}); frame < last; ++frame)
            if (left[static_cast<size_t>(frame)] < 0.0f && left[static_cast<size_t>(frame) + 1] >= 0.0f &&
                (!nearest || std::abs(frame - centre) < std::abs(*nearest - centre)))
                nearest = frame;
        // The first frame at or above zero is the new end. Without a crossing in reach, the
        // boundary stays as it is, fraction included.
        return nearest ? static_cast<double>(*nearest + 1) : position;
    };

    const double start = snap(boundary(startCycle));
    const double end = snap(boundary(endCycle));
    // Both ends may move towards each other, which matters most for a span of one cycle.
    if (end > start + 0.5 * cycleLength)
    {
        snapStart = start;
        snapEnd = end;
    }
}

void CycleAnalysis::findBestLoop()
{
    const int steadyCycles = numCycles() - cyclesBefore;
    // With an onset of 4 and 40 steady cycles, the starts tried are 8 to 24. Even with three
    // steady cycles there is one start to try.
    const int first = cyclesBefore + std::clamp(steadyCycles / 8, 1, kMostCyclesBeforeLoop);
    const int last = std::min(std::max(cyclesBefore + steadyCycles / 2, first), numCycles() - 2);

    // Long and loud is best.
    double bestScore = 0.0;
    for (int start = first; start <= last; ++start)
    {
        const int end = cycles->loopEnds[static_cast<size_t>(start)];
        const double score = (boundary(end) - boundary(start)) * amplitude(start) * amplitude(start);
        // The first candidate is taken whatever its score, so a loop is set even at zero level.
        // After a best score of 100, a later 104 is passed over and 106 is taken.
        if (start == first || score > kLoopImprovement * bestScore)
        {
            bestScore = score;
            loopStartCycle = start;
            loopEndCycle = end;
        }
    }
}
} // namespace zor
