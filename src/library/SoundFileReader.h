#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace zor
{
/** A reader of the framework's kind, with libsndfile behind it: the framework's own readers believe a damaged header,
    and allocate, loop and write by what it says. The audio file is what lies from `start` to the end of `file`. Null
    for what libsndfile cannot open. */
std::unique_ptr<juce::AudioFormatReader> createSoundFileReader(const juce::File& file, juce::int64 start);
} // namespace zor
