#pragma once

#include "dsp/models/Stereo.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

// Functions for loops over a sub-block. They are as exact as a float, within a few last places, and have neither
// branches nor calls, so the compiler works on four frames at once.
namespace zor
{
/** Adding 1.5 x 2^23 to a small float rounds it to a whole number, which then stands in the lowest bits. */
inline constexpr float kRoundingBias = 12582912.0f;
inline constexpr int kMantissaBits = 23;

inline float fastExp2(float x)
{
    constexpr std::uint32_t kExponentBias = 127;
    const float limited = clampFinite(x, -126.0f, 126.0f);
    const float biased = limited + kRoundingBias;
    const float wholePower =
        std::bit_cast<float>((std::bit_cast<std::uint32_t>(biased) + kExponentBias) << kMantissaBits);

    const float t = (limited - (biased - kRoundingBias)) * std::numbers::ln2_v<float>;
    const float tail = 1.0f / 24 + t * (1.0f / 120 + t * (1.0f / 720));
    return wholePower * (1.0f + t * (1.0f + t * (1.0f / 2 + t * (1.0f / 6 + t * tail))));
}

/** For x > 0. Splits x into 2^e m with m near 1, where ln m = 2 artanh((m - 1) / (m + 1)) converges quickly. */
inline float fastLog2(float x)
{
    constexpr auto kLowestMantissa = std::bit_cast<std::int32_t>(std::numbers::sqrt2_v<float> / 2);
    const auto bits = std::bit_cast<std::int32_t>(x);
    const std::int32_t exponent = (bits - kLowestMantissa) >> kMantissaBits;
    const float mantissa = std::bit_cast<float>(bits - (exponent << kMantissaBits));

    const float s = (mantissa - 1.0f) / (mantissa + 1.0f);
    const float s2 = s * s;
    const float artanh = s * (1.0f + s2 * (1.0f / 3 + s2 * (1.0f / 5 + s2 * (1.0f / 7))));
    return static_cast<float>(exponent) + 2.0f * std::numbers::log2e_v<float> * artanh;
}

/** sin(2 pi turns). */
inline float fastSine(float turns)
{
    const float centred = turns - ((turns + kRoundingBias) - kRoundingBias);
    const float folded = std::copysign(std::min(std::abs(centred), 0.5f - std::abs(centred)), centred);

    const float x = 2.0f * std::numbers::pi_v<float> * folded;
    const float x2 = x * x;
    const float tail = 1.0f / 5040 - x2 * (1.0f / 362880 - x2 * (1.0f / 39916800));
    return x * (1.0f - x2 * (1.0f / 6 - x2 * (1.0f / 120 - x2 * tail)));
}
} // namespace zor
