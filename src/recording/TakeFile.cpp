#include "recording/TakeFile.h"

#include "platform/Paths.h"
#include "platform/SafeWrite.h"

#include <unistd.h>

#include <cstring>

namespace zor
{
namespace
{
constexpr int kBitsPerSample = 24;
constexpr int kBytesPerFrame = TakeFile::kChannels * kBitsPerSample / 8;

// A draft is the take's name, hidden: ".C#1-deep-sub (2024-03-05 14-07-09).wav.take".
constexpr auto kDraftPrefix = ".";
constexpr auto kDraftExtension = ".take";
constexpr auto kRecoveredMark = " recovered";

juce::File draftOf(const juce::File& take)
{
    return childNamed(take.getParentDirectory(), kDraftPrefix + take.getFileName() + kDraftExtension);
}

/** The name that the take was to have, with the mark before its extension. */
juce::File recoveredNameOf(const juce::File& draft)
{
    const auto take = draft.getFileName().substring(1).dropLastCharacters(juce::String(kDraftExtension).length());
    const auto file = draft.getSiblingFile(take);
    return childNamed(draft.getParentDirectory(),
                      file.getFileNameWithoutExtension() + kRecoveredMark + file.getFileExtension());
}

/** Where the header says the frames begin, and how many bytes a frame has. */
struct WavLayout
{
    juce::int64 dataStart = 0;
    int bytesPerFrame = 0;
};

constexpr int kChunkHeaderBytes = 8;
constexpr int kBlockAlignInFormat = 12; ///< the offset of the frame size in a "fmt " chunk

std::optional<WavLayout> readLayout(int descriptor)
{
    const auto readAt = [descriptor](juce::int64 offset, void* into, size_t bytes)
    { return ::pread(descriptor, into, bytes, offset) == static_cast<ssize_t>(bytes); };

    char riff[12];
    if (!readAt(0, riff, sizeof(riff)) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;

    WavLayout layout;
    for (juce::int64 at = sizeof(riff);;)
    {
        char header[kChunkHeaderBytes];
        if (!readAt(at, header, sizeof(header)))
            return std::nullopt;
        const auto size = static_cast<juce::int64>(juce::ByteOrder::littleEndianInt(header + 4));

        if (std::memcmp(header, "fmt ", 4) == 0)
        {
            uint8_t blockAlign[2];
            if (!readAt(at + kChunkHeaderBytes + kBlockAlignInFormat, blockAlign, sizeof(blockAlign)))
                return std::nullopt;
            layout.bytesPerFrame = juce::ByteOrder::littleEndianShort(blockAlign);
        }
        else if (std::memcmp(header, "data", 4) == 0)
        {
            // Its size is that of the last time the header was written, which may be never.
            layout.dataStart = at + kChunkHeaderBytes;
            return layout.bytesPerFrame > 0 ? std::optional(layout) : std::nullopt;
        }
        at += kChunkHeaderBytes + size + (size & 1);
    }
}

bool writeLittleEndian(int descriptor, juce::int64 offset, juce::int64 value)
{
    const auto bytes = juce::ByteOrder::swapIfBigEndian(static_cast<uint32_t>(value));
    return ::pwrite(descriptor, &bytes, sizeof(bytes), offset) == sizeof(bytes);
}

/** The whole frames on the disk, whatever the header says. */
juce::int64 framesOf(const juce::File& draft, const WavLayout& layout)
{
    return std::max<juce::int64>(draft.getSize() - layout.dataStart, 0) / layout.bytesPerFrame;
}

/** Sets the header to `frames` and cuts off the part of a frame that may follow them. */
bool closeOff(int descriptor, const WavLayout& layout, juce::int64 frames)
{
    const auto dataBytes = frames * layout.bytesPerFrame;
    return ::ftruncate(descriptor, layout.dataStart + dataBytes) == 0 &&
           writeLittleEndian(descriptor, 4, layout.dataStart + dataBytes - kChunkHeaderBytes) &&
           writeLittleEndian(descriptor, layout.dataStart - 4, dataBytes) && ::fsync(descriptor) == 0;
}
} // namespace

TakeFile::TakeFile(const juce::File& wantedFile, double sampleRate) : wanted(wantedFile), draft(draftOf(wanted))
{
    draft.getParentDirectory().createDirectory();
    auto stream = createDraftStream(draft);
    if (stream == nullptr)
        return;

    writer.reset(juce::WavAudioFormat().createWriterFor(stream.get(), sampleRate, juce::AudioChannelSet::stereo(),
                                                        kBitsPerSample, {}, 0));
    if (writer != nullptr)
        expectedBytes = stream.release()->getPosition(); // the writer owns the stream now, and has written the header
    else
        draft.deleteFile();
}

TakeFile::~TakeFile()
{
    writer.reset();
    if (!complete)
        draft.deleteFile();
}

void TakeFile::write(const juce::AudioBuffer<float>& audio, int startFrame, int numFrames)
{
    expectedBytes += numFrames * kBytesPerFrame;
    if (writer != nullptr && numFrames > 0 && !writer->writeFromAudioSampleBuffer(audio, startFrame, numFrames))
        writer.reset();
}

std::optional<juce::File> TakeFile::finish()
{
    // The last header is written while closing, where the framework reports nothing: only the size tells.
    const bool wasHealthy = isHealthy();
    writer.reset();
    if (!wasHealthy || draft.getSize() != expectedBytes)
        return std::nullopt;

    // Kept from here on: under its own name, or failing that as a draft for the next start to recover.
    complete = true;
    const auto named = freeName(wanted);
    return renameFile(draft, named, IfExists::fail).wasOk() ? std::optional(named) : std::nullopt;
}

juce::Array<juce::File> recoverAbandonedTakes(const juce::File& folder)
{
    juce::Array<juce::File> recovered;
    for (const auto& draft :
         folder.findChildFiles(juce::File::findFiles, false, kDraftPrefix + juce::String("*") + kDraftExtension,
                               juce::File::FollowSymlinks::no))
    {
        const int descriptor = claimAbandonedFile(draft);
        if (descriptor < 0)
            continue;

        const auto layout = readLayout(descriptor);
        const auto frames = layout ? framesOf(draft, *layout) : 0;
        if (frames == 0)
            draft.deleteFile();
        else if (closeOff(descriptor, *layout, frames)) // otherwise it waits for a start that can write it
        {
            const auto take = freeName(recoveredNameOf(draft));
            if (renameFile(draft, take, IfExists::fail).wasOk())
                recovered.add(take);
        }
        ::close(descriptor);
    }
    return recovered;
}
} // namespace zor
