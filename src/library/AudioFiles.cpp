#include "library/AudioFiles.h"

#include "library/SoundFileReader.h"

namespace zor
{
namespace
{
constexpr double kHighestRateHz = 768000.0;
constexpr unsigned kMostChannels = 256;

/** Far above any real level, and low enough that nothing downstream overflows. */
constexpr float kLargestValue = 65536.0f;

constexpr std::array kSignatures{"RIFF", "RF64", "FORM", "fLaC", "OggS"};

/** How much padding, or how many chunks of text, may lie before the audio. */
constexpr int kSearchBytes = 8192;

std::string readSome(juce::InputStream& stream, juce::int64 position)
{
    std::string bytes(kSearchBytes, '\0');
    stream.setPosition(position);
    bytes.resize(static_cast<size_t>(stream.read(bytes.data(), kSearchBytes)));
    return bytes;
}

/** The bytes that the ID3 tag at the start takes, or 0. Its header ends with the size of the rest, seven bits a byte.
 */
juce::int64 sizeOfTag(std::string_view bytes)
{
    constexpr size_t kHeaderBytes = 10, kSizeBytes = 4;
    if (!bytes.starts_with("ID3") || bytes.size() < kHeaderBytes)
        return 0;

    juce::int64 bodyBytes = 0; // four bytes of seven bits each
    for (const char byte : bytes.substr(kHeaderBytes - kSizeBytes, kSizeBytes))
        bodyBytes = bodyBytes << 7 | (byte & 0x7f);
    return static_cast<juce::int64>(kHeaderBytes) + bodyBytes;
}

/** An MP3 frame starts with eleven set bits. A third byte that is all set too is filling: no such bit rate exists. */
size_t findMp3Frame(std::string_view bytes)
{
    auto at = bytes.find('\xff');
    while (at < bytes.size() - 2 && (static_cast<juce::uint8>(bytes[at + 1]) < 0xe0 || bytes[at + 2] == '\xff'))
        at = bytes.find('\xff', at + 1);
    return at;
}

/** A WAV file may be no more than a wrapping: some sequencers keep a whole Ogg file in its data chunk. */
size_t findWrappedOgg(std::string_view bytes)
{
    constexpr size_t kChunkHeaderBytes = 8;
    const auto at = bytes.find("OggS", kChunkHeaderBytes);
    return at != bytes.npos && bytes.substr(at - kChunkHeaderBytes).starts_with("data") ? at : 0;
}

/** Where the audio starts, behind any tags, padding or wrapping. None for a format that is not one of ours. */
std::optional<juce::int64> findAudio(const juce::File& file)
{
    juce::FileInputStream stream(file);
    if (stream.failedToOpen())
        return std::nullopt;

    juce::int64 start = 0;
    auto bytes = readSome(stream, start);
    while (const auto tagBytes = sizeOfTag(bytes))
        bytes = readSome(stream, start += tagBytes);

    if (std::ranges::any_of(kSignatures, [&](const char* signature) { return bytes.starts_with(signature); }))
        return start + static_cast<juce::int64>(findWrappedOgg(bytes));

    // Almost any data holds what looks like a frame, so only a file that claims to be an MP3 is searched.
    const auto frame = bytes.size() > 2 ? findMp3Frame(bytes) : bytes.npos;
    if (frame == 0 || (frame != bytes.npos && (start > 0 || file.hasFileExtension("mp3"))))
        return start + static_cast<juce::int64>(frame);
    return std::nullopt;
}

bool makesSense(const juce::AudioFormatReader& reader)
{
    return reader.lengthInSamples > 0 && reader.sampleRate >= 1.0 && reader.sampleRate <= kHighestRateHz &&
           reader.numChannels > 0 && reader.numChannels <= kMostChannels;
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
    const auto start = file.getSize() > 0 && file.existsAsFile() ? findAudio(file) : std::nullopt;
    auto reader = start ? createSoundFileReader(file, *start) : nullptr;
    return reader != nullptr && makesSense(*reader) ? std::move(reader) : nullptr;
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
