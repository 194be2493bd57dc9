#pragma once

#include <optional>
#include <span>

namespace zor
{
/** The fundamental in Hz, between 22 and 1000, of a stretch of audio some way into `sound`: good enough to tune the
    filters that find its cycles. None when the audio does not repeat. */
std::optional<double> estimateRoughPitch(std::span<const float> sound, double sampleRate);
} // namespace zor
