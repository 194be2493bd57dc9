#pragma once

#include "analysis/Notes.h"

#include <cmath>

namespace zor
{
/** Cables carry pitch as (note - 60) / 48. */
inline constexpr int kCentreNote = 60;
inline constexpr float kSemitonesPerPitchUnit = 48.0f;

constexpr float pitchOfNote(int note)
{
    return static_cast<float>(note - kCentreNote) / kSemitonesPerPitchUnit;
}

inline double semitonesToRatio(double semitones)
{
    return std::exp2(semitones / kSemitonesPerOctave);
}

/** The oscillators keep their phase in turns. This takes one into 0..1. */
inline double wrapTurns(double turns)
{
    return turns - std::floor(turns);
}

inline constexpr float kSilenceDb = -100.0f;
inline constexpr float kDbPerDoubling = 6.0205999f;

inline float decibelsToGain(float decibels)
{
    return decibels > kSilenceDb ? std::exp2(decibels / kDbPerDoubling) : 0.0f;
}

/** What a gate cable carries in each frame. */
enum class Gate
{
    idle,
    start,
    held,
    release
};

constexpr float gateCode(Gate gate)
{
    return static_cast<float>(gate);
}
} // namespace zor
