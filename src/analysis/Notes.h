#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>

/** MIDI notes, their names and their frequencies, in equal temperament with C4 = 60 and A4 = 440 Hz. */
namespace zor
{
inline constexpr int kSemitonesPerOctave = 12;
inline constexpr int kHighestMidiNote = 127;
inline constexpr int kHighestShiftedNote = 132; ///< the octave shift reaches beyond MIDI
inline constexpr int kConcertPitchNote = 69;
inline constexpr double kConcertPitchHz = 440.0;

inline constexpr std::array<const char*, kSemitonesPerOctave> kPitchClassNames{"c",  "c#", "d",  "d#", "e",  "f",
                                                                               "f#", "g",  "g#", "a",  "a#", "b"};

/** 0 for C to 11 for B, for negative notes too. */
constexpr int pitchClassOf(int note)
{
    return (note % kSemitonesPerOctave + kSemitonesPerOctave) % kSemitonesPerOctave;
}

/** -1 for notes 0 to 11. */
constexpr int octaveOf(int note)
{
    return note / kSemitonesPerOctave - 1;
}

constexpr int noteFrom(int pitchClass, int octave)
{
    return pitchClass + kSemitonesPerOctave * (octave + 1);
}

/** In lower case, as the interface shows it: "c#". */
constexpr const char* pitchClassName(int note)
{
    return kPitchClassNames[static_cast<size_t>(pitchClassOf(note))];
}

/** "C#2" for note 37. */
inline juce::String noteName(int note)
{
    return juce::String(pitchClassName(note)).toUpperCase() + juce::String(octaveOf(note));
}

inline double noteToFrequency(double note)
{
    return kConcertPitchHz * std::exp2((note - kConcertPitchNote) / kSemitonesPerOctave);
}

inline double frequencyToNote(double hertz)
{
    return kConcertPitchNote + kSemitonesPerOctave * std::log2(hertz / kConcertPitchHz);
}

/** The note nearest to a frequency. Note 1 stands for all that is not above note 0, or is no frequency at all. */
inline int nearestNote(double hertz)
{
    const auto note = static_cast<float>(frequencyToNote(hertz));
    return std::isfinite(note) && note > 0.0f ? static_cast<int>(std::lround(note)) : 1;
}
} // namespace zor
