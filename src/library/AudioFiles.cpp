#include "library/AudioFiles.h"

namespace zor
{
namespace
{
constexpr int kStreamBufferBytes = 32768;

// The framework's readers believe a damaged header: they allocate, divide and loop by what it says.
constexpr double kHighestRateHz = 768000.0;
constexpr unsigned kMostChannels = 256;
constexpr unsigned kFewestBits = 8;
constexpr unsigned kMostBits = 32;

/** Far above any real level, and low enough that nothing downstream overflows. */
constexpr float kLargestValue = 65536.0f;

/** The MP3 decoder finds frames in almost any data, so it is only given files that claim to be its own. */
bool claimsToBeMp3(const juce::File& file, juce::InputStream& stream)
{
    std::array<juce::uint8, 3> start{};
    stream.read(start.data(), static_cast<int>(start.size()));
    const bool hasTag = start[0] == 'I' && start[1] == 'D' && start[2] == '3';
    const bool hasFrameSync = start[0] == 0xff && start[1] >= 0xe0;
    return hasTag || hasFrameSync || file.hasFileExtension("mp3");
}

bool makesSense(const juce::AudioFormatReader& reader)
{
    return reader.lengthInSamples > 0 && reader.sampleRate >= 1.0 && reader.sampleRate <= kHighestRateHz &&
           reader.numChannels > 0 && reader.numChannels <= kMostChannels && reader.bitsPerSample >= kFewestBits &&
           reader.bitsPerSample <= kMostBits;
}
} // namespace

juce::String audioFilePatterns()
{
    const auto patterns = "*." + juce::String(kReadableAudioExtensions).replace(";", ";*.");
    return patterns + ";" + patterns.toUpperCase();
}

std::unique_ptr<juce::AudioFormatReader> openAudioFile(const juce::File& file)
{
    // Pipes and devices have no size, and opening one could wait for ever.
    auto source = file.getSize() > 0 && file.existsAsFile() ? file.createInputStream() : nullptr;
    if (source == nullptr)
        return nullptr;

    auto stream = std::make_unique<juce::BufferedInputStream>(source.release(), kStreamBufferBytes, true);
    const bool mayBeMp3 = claimsToBeMp3(file, *stream);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (auto* format : formats)
    {
        if (!mayBeMp3 && format->getFileExtensions().contains(".mp3"))
            continue;

        stream->setPosition(0);
        if (std::unique_ptr<juce::AudioFormatReader> reader{format->createReaderFor(stream.get(), false)})
        {
            std::ignore = stream.release(); // the reader owns it now
            return makesSense(*reader) ? std::move(reader) : nullptr;
        }
    }
    return nullptr;
}

juce::AudioBuffer<float> readAudioFrames(juce::AudioFormatReader& reader, int numFrames)
{
    juce::AudioBuffer<float> audio(std::min(static_cast<int>(reader.numChannels), 2), numFrames);
    audio.clear();

    const auto available = static_cast<int>(std::min<juce::int64>(numFrames, reader.lengthInSamples));
    reader.read(audio.getArrayOfWritePointers(), audio.getNumChannels(), 0, available);

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (float& value : std::span(audio.getWritePointer(channel), static_cast<size_t>(available)))
            value = std::isfinite(value) ? std::clamp(value, -kLargestValue, kLargestValue) : 0.0f;
    return audio;
}
} // namespace zor
