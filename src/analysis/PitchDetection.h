#pragma once

#include <optional>
#include <span>

namespace zor
{
/** `detectPitch` looks at no more than this many frames. */
inline constexpr int kPitchDetectionFrames = 32768;

/** The pitch in Hz with which a recording starts, from its autocorrelation. None at 25 Hz and below. */
std::optional<float> detectPitch(std::span<const float> audio, double sampleRate);
} // namespace zor
