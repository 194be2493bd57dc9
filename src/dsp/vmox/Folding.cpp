/*
 * Turns a pitch into a frequency in three ways: unfolded, folded directly, or folded at the note
 * level with a glide between the results. Only the last keeps state, in octaves, so that a glide
 * can start wherever the previous one had got to.
 */
#include "dsp/vmox/Folding.h"

#include "dsp/blocks/Units.h"

#include <algorithm>

namespace zor
{
namespace
{
constexpr double kLowCHz = 32.7;
constexpr double kHighCHz = 65.41;

/** Keeps its sign: notes from 60 up fold into the octave above kHighCHz, those below 60 into the one under it. */
double withinOctave(double semitones)
{
    return std::fmod(semitones, kSemitonesPerOctave);
}
} // namespace

double Folding::unfoldedHertz(float pitch)
{
    return kLowCHz * semitonesToRatio(kSemitonesPerPitchUnit * pitch);
}

double Folding::foldedHertz(float pitch, bool isC, RuleForC rule)
{
    const double ratio = semitonesToRatio(withinOctave(kSemitonesPerPitchUnit * pitch));
    if (!isC || rule == RuleForC::high)
        return kHighCHz * ratio;
    return rule == RuleForC::lowGliding ? kLowCHz * ratio : kLowCHz;
}

double Folding::glidingHertz(float pitch, bool isC, RuleForC rule, const Glide& glide)
{
    const double semitones = kSemitonesPerPitchUnit * glide.target;
    const double note = std::round(semitones);
    const double targetOctaves =
        isC && rule != RuleForC::high
            ? std::log2(kLowCHz)
            : std::log2(kHighCHz) + (semitones - note + withinOctave(note)) / kSemitonesPerOctave;
    const float progress = isC && rule == RuleForC::low ? 1.0f : std::clamp(glide.progress, 0.0f, 1.0f);

    if (!started)
        startOctaves = targetOctaves;
    else if (glide.target != lastTarget || progress < lastProgress)
        startOctaves = currentOctaves;

    started = true;
    lastTarget = glide.target;
    lastProgress = progress;
    currentOctaves = startOctaves + progress * (targetOctaves - startOctaves);

    // Whatever the pitch holds beyond the keyboard's glide is added after folding, so a bend can
    // leave the octave.
    const double bendAndTuning = kSemitonesPerPitchUnit * (pitch - glide.current);
    return std::exp2(currentOctaves) * semitonesToRatio(bendAndTuning);
}
} // namespace zor
