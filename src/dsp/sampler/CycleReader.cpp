/*
 * Rebuilds a sample one cycle at a time: each output frame reads the same phase in two
 * neighbouring cycles and blends them by how far the position has moved through the first. render
 * settles the position first, by bouncing or ending, then finds its cycle and reads, and only
 * afterwards advances phase and position for the next call. Cycle boundaries and levels come from
 * the analysis given to each call, so the cycle index is only a starting point for the next
 * search.
 */
#include "dsp/sampler/CycleReader.h"

namespace zor
{
namespace
{
constexpr float kTinyLevel = 1e-6f;

/** Of a number that is not negative. Cheaper than `floor`, which is a call on older processors. */
double fractionOf(double value)
{
    return value - static_cast<double>(static_cast<std::int64_t>(value));
}

template <typename Value>
Value blend(Value from, Value to, Value share)
{
    return from + share * (to - from);
}

double lengthOf(const CycleTable& table, size_t cycle)
{
    return table.boundaries[cycle + 1] - table.boundaries[cycle];
}

float amplitudeOf(const CycleTable& table, size_t cycle)
{
    return std::max(kTinyLevel, table.amplitudes[cycle]);
}
} // namespace

CycleReader::CycleReader(const CycleAnalysis& analysis, double startPosition) : position(startPosition)
{
    const auto& table = *analysis.cycles;
    findCycle(table);
    // With boundaries at 100 and 300, a start at 150 gives a phase of 0.25, the point plain
    // playback has reached.
    phase = fractionOf((position - table.boundaries[cycle]) / lengthOf(table, cycle));
}

std::optional<float> CycleReader::render(const CycleAnalysis& analysis, const CrossfadedAudio& audio,
                                         const Speeds& speeds)
{
    const auto& table = *analysis.cycles;
    const auto loopStart = static_cast<size_t>(analysis.loopStartCycle);
    if (speeds.holdsForEver)
        bounceBetween(table.boundaries[loopStart], analysis.boundary(analysis.loopEndCycle));
    else
        direction = 1.0;

    if (position >= table.boundaries.back())
        return std::nullopt;

    findCycle(table);
    const size_t next = std::min(cycle + 1, table.amplitudes.size() - 1);
    // Before the first boundary the search stops at cycle 0 and the quotient is negative; the
    // clamp then gives that cycle alone.
    const double progress = std::max(0.0, (position - table.boundaries[cycle]) / lengthOf(table, cycle));
    const auto share = static_cast<float>(progress);

    // Shapes and levels are blended apart, so that the level does not dip between two cycles of different shape.
    const float shape = blend(readCycle(table, audio, cycle), readCycle(table, audio, next), share);
    float level = blend(amplitudeOf(table, cycle), amplitudeOf(table, next), share);
    // Holds an endless note at the loudness of the loop's first cycle, so it does not pulse while
    // bouncing: an RMS of 0.2 there and 0.1 here doubles the level.
    if (speeds.holdsForEver && cycle >= loopStart)
        level *=
            table.cycleRms[loopStart] / std::max(kTinyLevel, blend(table.cycleRms[cycle], table.cycleRms[next], share));
    // The last cycle has no successor to blend into, so it fades linearly to nothing at the final
    // boundary.
    if (next == cycle)
        level *= 1.0f - share;

    phase = fractionOf(phase + speeds.phase / blend(lengthOf(table, cycle), lengthOf(table, next), progress));
    position += direction * (static_cast<int>(cycle) < analysis.cyclesBefore ? speeds.onset : speeds.body);
    return shape * level;
}

void CycleReader::bounceBetween(double loopStart, double loopEnd)
{
    const double overshoot = direction > 0.0 ? position - loopEnd : loopStart - position;
    if (overshoot < 0.0)
        return;

    // In a loop from 100 to 200, a forward position of 203 becomes 197 and turns back. The limit
    // keeps a far overshoot inside: 500 lands on 100.
    const double rebound = std::min(overshoot, loopEnd - loopStart);
    position = direction > 0.0 ? loopEnd - rebound : loopStart + rebound;
    direction = -direction;
}

void CycleReader::findCycle(const CycleTable& table)
{
    while (cycle + 1 < table.amplitudes.size() && position >= table.boundaries[cycle + 1])
        ++cycle;
    while (cycle > 0 && position < table.boundaries[cycle])
        --cycle;
}

/** At unit amplitude, and without the step between its two ends, so that the cycle joins itself. */
float CycleReader::readCycle(const CycleTable& table, const CrossfadedAudio& audio, size_t index) const
{
    const float value = audio.cubicAtWithoutLoopFade(table.boundaries[index] + phase * lengthOf(table, index));
    // Subtracting a ramp that grows to the whole step by the cycle's end makes both ends meet:
    // from 0.1 to 0.3, it takes away 0.2 at phase 1.
    const float step = table.leftAtBoundary[index + 1] - table.leftAtBoundary[index];
    return (value - step * static_cast<float>(phase)) / amplitudeOf(table, index);
}
} // namespace zor
