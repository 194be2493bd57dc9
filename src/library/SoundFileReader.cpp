/*
 * Decodes audio with libsndfile and hands it out as 32-bit floats through JUCE's reader interface.
 * createSoundFileReader nests the input streams and passes them to a SoundFileReader, which opens
 * them through callbacks, so libsndfile sees only a stream with a length and a position. After
 * that, readSamples decodes chunk by chunk and seeks only when a read does not continue the last
 * one.
 */
#include "library/SoundFileReader.h"

#include <sndfile.h>

#include <mutex>

namespace zor
{
namespace
{
constexpr int kStreamBufferBytes = 32768;
constexpr int kChunkFrames = 1024;

juce::InputStream& streamOf(void* context)
{
    return *static_cast<juce::InputStream*>(context);
}

// A target before the start is refused with -1, and one past the end stops at the end. With a
// length of 1000 and the position at 200, SEEK_CUR by 900 goes to 1000.
sf_count_t seekStream(sf_count_t offset, int whence, void* context)
{
    auto& stream = streamOf(context);
    const auto length = stream.getTotalLength();
    const auto origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? stream.getPosition() : length;
    if (offset < -origin)
        return -1;

    stream.setPosition(origin + std::min<juce::int64>(offset, length - origin));
    return stream.getPosition();
}

sf_count_t readStream(void* bytes, sf_count_t count, void* context)
{
    auto& stream = streamOf(context);
    // The count has 64 bits but the stream's read takes an int, so a larger request is cut to a
    // short read.
    const auto wanted = std::min<juce::int64>({count, stream.getNumBytesRemaining(), std::numeric_limits<int>::max()});
    return wanted > 0 ? stream.read(bytes, static_cast<int>(wanted)) : 0;
}

SNDFILE* openStream(juce::InputStream& stream, SF_INFO& info)
{
    SF_VIRTUAL_IO io{.get_filelen = [](void* context) -> sf_count_t { return streamOf(context).getTotalLength(); },
                     .seek = seekStream,
                     .read = readStream,
                     .write = nullptr,
                     .tell = [](void* context) -> sf_count_t { return streamOf(context).getPosition(); }};

    // The reason for a refusal is written to a global.
    static std::mutex opening;
    const std::scoped_lock guard(opening);
    return sf_open_virtual(&io, SFM_READ, &info, &stream);
}

class SoundFileReader : public juce::AudioFormatReader
{
public:
    explicit SoundFileReader(std::unique_ptr<juce::InputStream> stream) : AudioFormatReader(stream.release(), {})
    {
        SF_INFO info{};
        sound.reset(openStream(*input, info));
        sampleRate = info.samplerate;
        numChannels = static_cast<unsigned>(info.channels);
        lengthInSamples = info.frames;
        bitsPerSample = 32;
        usesFloatingPointData = true;
    }

    bool isOpen() const { return sound != nullptr; }

    bool readSamples(int* const* channels, int numDestChannels, int offset, juce::int64 start, int numFrames) override
    {
        bool hasMore = start == position || sf_seek(sound.get(), start, SEEK_SET) == start;
        position = start + numFrames;

        std::vector<float> interleaved(size_t{kChunkFrames} * numChannels);
        // Once a chunk comes up short, the rest is filled with silence. For 2500 frames with 1500
        // left in the file, the chunks ask for 1024, 1024 and 452 and get 1024, 476 and 0.
        for (int done = 0; done < numFrames; done += kChunkFrames)
        {
            const int wanted = std::min(kChunkFrames, numFrames - done);
            const auto got = hasMore ? sf_readf_float(sound.get(), interleaved.data(), wanted) : 0;
            hasMore = got == wanted;

            // The base class declares int channels, but with usesFloatingPointData they hold
            // floats. A null channel is skipped.
            for (int channel = 0; channel < numDestChannels; ++channel)
                if (auto* out = reinterpret_cast<float*>(channels[channel]))
                    for (int frame = 0; frame < wanted; ++frame)
                        out[offset + done + frame] = frame < got ? interleaved[frame * numChannels + channel] : 0.0f;
        }
        return true;
    }

private:
    // As a member it is destroyed before the base class deletes the stream, so sf_close still has
    // a stream to call back into.
    std::unique_ptr<SNDFILE, decltype(&sf_close)> sound{nullptr, &sf_close};
    juce::int64 position = 0;
};
} // namespace

std::unique_ptr<juce::AudioFormatReader> createSoundFileReader(const juce::File& file, juce::int64 start)
{
    auto source = file.createInputStream();
    if (source == nullptr)
        return nullptr;

    // Each stream owns the one inside it. Byte 0 for libsndfile is byte `start` of the file, and
    // -1 lets the region run to the file's end.
    auto reader = std::make_unique<SoundFileReader>(std::make_unique<juce::BufferedInputStream>(
        new juce::SubregionStream(source.release(), start, -1, true), kStreamBufferBytes, true));
    return reader->isOpen() ? std::move(reader) : nullptr;
}
} // namespace zor
