/*
 * Compares the two frequencies in octaves and, if they are close enough to a whole number apart,
 * converts the synth's phase and speed into turns of the v-mox.
 */
#include "dsp/vmox/PhaseLock.h"

#include <algorithm>
#include <cmath>

namespace zor
{
namespace
{
constexpr double kMostOctavesApart = 6.0;
constexpr double kCaptureOctaves = 0.05;
constexpr double kInTuneOctaves = 0.0084;
constexpr double kInTunePull = 0.006;
constexpr double kDetunedPull = 0.02;
} // namespace

std::optional<PhaseLock> PhaseLock::find(const ZOR_AnalogOscillator::Position& synth, double hertz, double sampleRate)
{
    if (!(hertz > 0.0 && synth.hertz > 0.0 && synth.unmodulatedHertz > 0.0))
        return std::nullopt;

    // The unmodulated pitch decides whether a lock exists; modulation only changes its pull.
    const double interval = std::log2(synth.unmodulatedHertz / hertz);
    const double octaves = std::round(interval);
    if (std::abs(octaves) > kMostOctavesApart || std::abs(interval - octaves) > kCaptureOctaves)
        return std::nullopt;

    const double divisor = std::exp2(octaves);
    const double detuning = std::abs(std::log2(synth.hertz / hertz) - octaves);
    const double pull = detuning <= kInTuneOctaves ? kInTunePull : detuning <= kCaptureOctaves ? kDetunedPull : 0.0;
    // With the synth two octaves above, the divisor is 4 and one synth turn is a quarter turn
    // here, hence a period of 0.25. A synth below gives a period of 1.
    return PhaseLock{synth.phase / divisor, synth.hertz / (sampleRate * divisor), 1.0 / std::max(1.0, divisor), pull};
}
} // namespace zor
