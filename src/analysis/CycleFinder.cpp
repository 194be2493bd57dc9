/*
 * Turns a mono signal into cycle boundaries and amplitudes, or into a status that names the step
 * that failed. Level and length checks come first, then a rough pitch, which sets a band filter
 * whose rising zero crossings divide the signal into cycles. Among these the search finds a steady
 * start, follows the run forwards from there, and last walks back over the onset. Positions count
 * from the start of the whole input, although the rough pitch is estimated on the trimmed part.
 */
#include "analysis/CycleFinder.h"

#include "analysis/RoughPitch.h"

#include <juce_dsp/juce_dsp.h>

namespace zor
{
namespace
{
using Status = CycleAnalysis::Status;

constexpr float kSilentPeak = 0.0001f;
constexpr double kShortestSoundSeconds = 0.08;
constexpr double kClickSeconds = 0.012;
constexpr size_t kFewestCrossings = 5;
constexpr size_t kMostOnsetCycles = 24;

// The band that leaves only the fundamental, in multiples of it.
constexpr double kLowCutRatio = 0.5;
constexpr double kHighCutRatio = 1.6;
constexpr double kHighestCutPerRate = 0.45;

// As shares of the peak.
constexpr float kSoundStartLevel = 0.02f;
// Far lower than the level for the start, so that a quiet tail still counts as sound.
constexpr float kSoundEndLevel = 0.001f;

// As shares of the loudest cycle.
constexpr double kAudibleCycle = 0.05;
constexpr double kFadedCycle = 0.003;

// How a period may differ from its neighbour.
constexpr double kSteadyPeriodChange = 0.05;
constexpr std::pair kRunPeriodRatios{0.75, 1.33};
// An earlier cycle may be much shorter than the next, as when the pitch falls, but hardly longer:
// before a period of 480, one of 200 passes and one of 620 does not.
constexpr std::pair kOnsetPeriodRatios{0.4, 1.25};

bool isWithin(double value, std::pair<double, double> limits)
{
    return value >= limits.first && value <= limits.second;
}

std::span<const float> trimSilence(std::span<const float> mono, float peak)
{
    size_t first = 0;
    // Ends at the peak frame at the latest, provided that the peak is above zero and was measured
    // on this same span.
    while (std::abs(mono[first]) < kSoundStartLevel * peak)
        ++first;

    size_t last = mono.size() - 1;
    while (last > first && std::abs(mono[last]) < kSoundEndLevel * peak)
        --last;
    return mono.subspan(first, last - first);
}

/** Run forwards and then backwards, a filter delays nothing, so the zero crossings stay where they are. */
void filterBothWays(std::vector<double>& signal, const std::array<double, 6>& coefficients)
{
    juce::dsp::IIR::Filter<double> filter(new juce::dsp::IIR::Coefficients<double>(coefficients));
    double* const channel = signal.data();
    juce::dsp::AudioBlock<double> block(&channel, 1, signal.size());

    for (int pass = 0; pass < 2; ++pass)
    {
        // Clears what the end of the previous pass left in the filter, so that it does not leak
        // into the reversed signal.
        filter.reset();
        filter.process(juce::dsp::ProcessContextReplacing(block));
        // Reversing after each pass means the second one runs backwards, and the signal ends up in
        // its original order.
        std::ranges::reverse(signal);
    }
}

std::vector<double> findFundamentalCrossings(std::span<const float> mono, double sampleRate, double fundamental)
{
    using Design = juce::dsp::IIR::ArrayCoefficients<double>;
    const juce::ScopedNoDenormals noDenormals;

    std::vector<double> signal(mono.begin(), mono.end());
    // A fundamental of 100 Hz keeps roughly 50 to 160 Hz, which weakens the overtone at 200 Hz.
    // The other limit holds the cut-off below half the sample rate, as the filter design requires.
    filterBothWays(signal, Design::makeLowPass(sampleRate,
                                               std::min(kHighestCutPerRate * sampleRate, kHighCutRatio * fundamental)));
    filterBothWays(signal, Design::makeHighPass(sampleRate, kLowCutRatio * fundamental));

    std::vector<double> crossings;
    for (size_t i = 0; i + 1 < signal.size(); ++i)
        if (signal[i] < 0.0 && signal[i + 1] >= 0.0)
            crossings.push_back(static_cast<double>(i) - signal[i] / (signal[i + 1] - signal[i]));
    return crossings;
}

struct Cycle
{
    double start;
    double period;
    float amplitude;
};

std::vector<Cycle> measureCycles(std::span<const float> mono, const std::vector<double>& crossings)
{
    std::vector<Cycle> cycles;
    for (size_t k = 0; k + 1 < crossings.size(); ++k)
    {
        // The energy is summed over whole frames of the unfiltered signal, while the period below
        // keeps its fraction.
        const auto first = static_cast<size_t>(crossings[k]);
        const auto frames = mono.subspan(first, static_cast<size_t>(crossings[k + 1]) - first);

        double energy = 0.0;
        for (const double value : frames)
            energy += value * value;

        const double meanSquare = frames.empty() ? 0.0 : energy / static_cast<double>(frames.size());
        // A sine's mean square is half its squared amplitude, hence the factor 2: a mean square of
        // 0.125 gives 0.5.
        cycles.push_back(
            {crossings[k], crossings[k + 1] - crossings[k], static_cast<float>(std::sqrt(2 * meanSquare))});
    }
    return cycles;
}

/** Picks the body of a sound out of all its cycles. */
struct BodySearch
{
    // Held by reference, so the list must outlive the search.
    const std::vector<Cycle>& cycles;
    double loudest;
    double soundStart;

    std::optional<size_t> findSteadyStart(double sampleRate) const
    {
        const auto keepsPeriod = [&](size_t k)
        { return std::abs(cycles[k + 1].period - cycles[k].period) < kSteadyPeriodChange * cycles[k].period; };

        // Three cycles in a row must agree, as 480, 490 and 500 do. The first 12 ms after the
        // sound starts are skipped, 576 frames at 48000 Hz, so that a click is not taken for the
        // run.
        for (size_t k = 0; k + 2 < cycles.size(); ++k)
            if (cycles[k].start >= soundStart + kClickSeconds * sampleRate && isAudible(k) && keepsPeriod(k) &&
                keepsPeriod(k + 1))
                return k;
        return std::nullopt;
    }

    size_t findRunEnd(size_t steadyStart) const
    {
        size_t end = steadyStart + 1;
        // Each period is compared with the one before it rather than with the first, so a slow
        // glide does not end the run. The returned index is one past the last cycle.
        while (end < cycles.size() && cycles[end].amplitude >= kFadedCycle * loudest &&
               isWithin(cycles[end].period / cycles[end - 1].period, kRunPeriodRatios))
            ++end;
        return end;
    }

    size_t findOnsetStart(size_t steadyStart) const
    {
        size_t start = steadyStart;
        // Walks back while the cycles are audible and lie within the sound, for 24 cycles at most.
        while (start > 0 && steadyStart - start < kMostOnsetCycles && cycles[start - 1].start >= soundStart &&
               isAudible(start - 1) && isWithin(cycles[start - 1].period / cycles[start].period, kOnsetPeriodRatios))
            --start;
        return start;
    }

    bool isAudible(size_t k) const { return cycles[k].amplitude >= kAudibleCycle * loudest; }
};

double medianPeriod(std::span<const Cycle> run)
{
    // Works on a copy, because nth_element reorders it and the run must stay in time order. The
    // run must not be empty.
    std::vector<Cycle> sorted(run.begin(), run.end());
    const auto middle = sorted.begin() + std::ssize(sorted) / 2;
    // The median ignores stray cycles: 480, 482 and 900 give 482. Of an even number, the upper of
    // the middle two is taken.
    std::ranges::nth_element(sorted, middle, {}, &Cycle::period);
    return middle->period;
}

FoundCycles findBody(const std::vector<Cycle>& cycles, double soundStart, double sampleRate, double roughPitch)
{
    // Needs at least one cycle; the minimum number of crossings that findCycles asks for
    // guarantees four.
    const BodySearch search{cycles, std::ranges::max(cycles, {}, &Cycle::amplitude).amplitude, soundStart};
    if (search.loudest <= 0.0)
        return {Status::noEnergy, roughPitch};

    const auto steadyStart = search.findSteadyStart(sampleRate);
    if (!steadyStart)
        return {Status::noSteadyStart, roughPitch};

    const size_t end = search.findRunEnd(*steadyStart);
    const auto run = std::span(cycles).subspan(*steadyStart, end - *steadyStart);
    if (run.size() < CycleAnalysis::kFewestSteadyCycles)
        return {Status::steadyRunTooShort, roughPitch};

    FoundCycles found{Status::steadyRunFound, sampleRate / medianPeriod(run)};
    const size_t start = search.findOnsetStart(*steadyStart);
    found.cyclesBefore = static_cast<int>(*steadyStart - start);
    for (size_t k = start; k < end; ++k)
    {
        found.boundaries.push_back(cycles[k].start);
        found.amplitudes.push_back(cycles[k].amplitude);
    }
    // The end of the last cycle closes the list, so there is one boundary more than there are
    // amplitudes.
    found.boundaries.push_back(run.back().start + run.back().period);
    return found;
}
} // namespace

FoundCycles findCycles(std::span<const float> mono, double sampleRate)
{
    const auto range = juce::FloatVectorOperations::findMinAndMax(mono.data(), mono.size());
    // The lowest value counts as well, so a signal that swings mostly below zero is not taken for
    // silence.
    const float peak = std::max(-range.getStart(), range.getEnd());
    if (peak < kSilentPeak)
        return {Status::silent};

    const auto sound = trimSilence(mono, peak);
    if (sound.size() < static_cast<size_t>(sampleRate * kShortestSoundSeconds))
        return {Status::tooShort};

    const auto roughPitch = estimateRoughPitch(sound, sampleRate);
    if (!roughPitch)
        return {Status::noPeriod};

    const auto crossings = findFundamentalCrossings(mono, sampleRate, *roughPitch);
    if (crossings.size() < kFewestCrossings)
        return {Status::tooFewCrossings, *roughPitch};

    // The trimmed part is a view into the input, so the distance between the pointers is its
    // offset in frames.
    const auto soundStart = static_cast<double>(sound.data() - mono.data());
    return findBody(measureCycles(mono, crossings), soundStart, sampleRate, *roughPitch);
}
} // namespace zor
