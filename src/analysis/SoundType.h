#pragma once

#include "analysis/Sound.h"

namespace zor
{
struct SoundCharacter
{
    juce::String type; ///< one of kSampleTypes; empty for silence
    juce::StringArray styles;
};

/** Tells the type of a sound from its length and its cycles, and its styles from its spectrum. */
SoundCharacter classifySound(const Sound& sound);
} // namespace zor
