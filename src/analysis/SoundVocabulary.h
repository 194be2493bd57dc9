#pragma once

#include <array>

/** The words that describe a sample. They are stored as they stand, in the database and in the analysis files. */
namespace zor
{
namespace type
{
inline constexpr auto k808 = "808";
inline constexpr auto kKick = "Kicks";
inline constexpr auto kClick = "Attacks/Clicks";
inline constexpr auto kSynth = "Synth";
inline constexpr auto kNoise = "Noise/Texture";
} // namespace type

namespace style
{
inline constexpr auto kDark = "Dark";
inline constexpr auto kBright = "Bright";
inline constexpr auto kHard = "Hard";
inline constexpr auto kSoft = "Soft";
inline constexpr auto kDeep = "Deep";
inline constexpr auto kDistorted = "Distorted";
} // namespace style

inline constexpr auto kShortLength = "Short";
inline constexpr auto kLongLength = "Long";

inline constexpr std::array kSampleTypes{type::k808, type::kKick, type::kClick, type::kSynth, type::kNoise};
inline constexpr std::array kSoundStyles{style::kDark, style::kBright, style::kHard,
                                         style::kSoft, style::kDeep,   style::kDistorted};
} // namespace zor
