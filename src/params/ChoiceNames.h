#pragma once

#include <array>

// The names of each choice parameter's values, in the order of the variants in its module. UTF-8.

inline constexpr std::array kOscillatorWaveNames{"Sine", "Triangle", "Saw", "Square"};
inline constexpr std::array kFilterTypeNames{"Lo-Pass", "Band", "Hi-Pass"};
inline constexpr std::array kDistortionTypeNames{"Dark", "Over", "Grunge", "Tube", "None"};
inline constexpr std::array kStretchLengthNames{"1/8", "1/4", "1/2", "Orig", "2x", "4x", "8x", "\xe2\x88\x9e"};
