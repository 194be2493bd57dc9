#pragma once

#include "analysis/Sound.h"
#include "library/AudioFiles.h"
#include "library/Sample.h"

namespace zor
{
/** As much of a file as the sampler and the preview play. */
inline Sound readPlayedSound(juce::AudioFormatReader& reader)
{
    const auto mostFrames = static_cast<juce::int64>(ZOR_Sample::kLongestSeconds * reader.sampleRate);
    return {readAudioFrames(reader, static_cast<int>(std::min(reader.lengthInSamples, mostFrames))), reader.sampleRate};
}
} // namespace zor
