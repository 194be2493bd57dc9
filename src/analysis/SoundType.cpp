/*
 * Finds the type and the styles of a sound from its trimmed active part and its cycles. The length
 * is measured first, because a click is settled by that alone and needs no cycle analysis. For
 * anything longer the cycles choose the type, and their fundamental goes on to the test of styles.
 */
#include "analysis/SoundType.h"

#include "analysis/CycleAnalysis.h"
#include "analysis/Notes.h"
#include "analysis/SoundStyles.h"
#include "analysis/SoundVocabulary.h"

namespace zor
{
namespace
{
constexpr float kSilentPeak = 0.0001f;
constexpr float kOnsetShareOfPeak = 0.02f;
constexpr float kTailShareOfPeak = 0.001f;

constexpr double kLongestClickSeconds = 0.08;
constexpr double kLongestShortSeconds = 0.15;
constexpr double kLongestPitchedKickSeconds = 0.45;
constexpr double kLongestUnpitchedKickSeconds = 0.6;
constexpr double kSmallest808DropSemitones = 3.0;
constexpr double kNoiseFromHz = 1000.0;

/** From the first frame of the onset to the last of the tail, both included. */
std::span<const float> activePart(std::span<const float> audio, float peak)
{
    // Neither loop checks for an empty span: the frame that holds the peak passes both thresholds,
    // so at least that one is left. This needs `peak` to be the peak of this very audio, and above
    // 0.
    while (std::abs(audio.front()) < kOnsetShareOfPeak * peak)
        audio = audio.subspan(1);
    while (std::abs(audio.back()) < kTailShareOfPeak * peak)
        audio = audio.first(audio.size() - 1);
    return audio;
}

/** What sets an 808 apart from a plain bass note: it starts sharp and falls onto its pitch. */
bool dropsOntoItsPitch(const CycleAnalysis& cycles)
{
    for (int cycle = 0; cycle < cycles.cyclesBefore && cycles.fundamental > 0.0; ++cycle)
    {
        const double hertz = cycles.sampleRate / (cycles.boundary(cycle + 1) - cycles.boundary(cycle));
        // A cycle of 60 Hz before a fundamental of 50 Hz is 3.2 semitones sharp and enough.
        if (kSemitonesPerOctave * std::log2(hertz / cycles.fundamental) >= kSmallest808DropSemitones)
            return true;
    }
    return false;
}

int countZeroCrossings(std::span<const float> audio)
{
    int count = 0;
    for (size_t frame = 1; frame < audio.size(); ++frame)
        count += (audio[frame - 1] < 0.0f) != (audio[frame] < 0.0f) ? 1 : 0;
    return count;
}

const char* typeOf(const CycleAnalysis& cycles, std::span<const float> active, double seconds)
{
    using Status = CycleAnalysis::Status;

    if (cycles.isValid() && seconds < kLongestPitchedKickSeconds)
        return type::kKick;
    if (cycles.isValid())
        return dropsOntoItsPitch(cycles) ? type::k808 : type::kSynth;

    // Cycles that never settle are a sweep.
    if (cycles.status == Status::noSteadyStart || cycles.status == Status::steadyRunTooShort)
        return type::kKick;
    // A cycle crosses zero twice, hence the half: 1000 crossings in 0.4 seconds make 1250 Hz,
    // which is noise.
    if (0.5 * countZeroCrossings(active) / seconds >= kNoiseFromHz)
        return type::kNoise;
    return seconds < kLongestUnpitchedKickSeconds ? type::kKick : type::kSynth;
}
} // namespace

SoundCharacter classifySound(const Sound& sound)
{
    const float peak = peakOf(sound.mono);
    if (peak < kSilentPeak)
        return {};

    const auto active = activePart(sound.mono, peak);
    // The time between the first and last frame is one interval less than the frames. A single
    // frame thus lasts 0 seconds and is a click, before `typeOf` could divide by its length.
    const auto intervals = active.first(active.size() - 1);
    const double seconds = static_cast<double>(intervals.size()) / sound.sampleRate;
    if (seconds < kLongestClickSeconds)
        return {type::kClick, classifySoundStyles(intervals, true, 0.0, sound.sampleRate)};

    // The cycles are sought in both whole channels, not in the trimmed mono part.
    const auto cycles = CycleAnalysis::analyse(sound.left(), sound.right(), sound.sampleRate);
    return {typeOf(*cycles, active, seconds),
            classifySoundStyles(intervals, seconds < kLongestShortSeconds, cycles->fundamental, sound.sampleRate)};
}
} // namespace zor
