#include "recording/TakeFile.h"

#include "platform/Paths.h"

namespace zor
{
namespace
{
constexpr int kBitsPerSample = 24;
constexpr int kBytesPerFrame = TakeFile::kChannels * kBitsPerSample / 8;
constexpr size_t kStreamBufferBytes = 32768;
} // namespace

TakeFile::TakeFile(const juce::File& wanted, double sampleRate) : file(freeName(wanted))
{
    file.getParentDirectory().createDirectory();
    auto stream = file.createOutputStream(kStreamBufferBytes);
    if (stream == nullptr)
        return;

    writer.reset(juce::WavAudioFormat().createWriterFor(stream.get(), sampleRate, juce::AudioChannelSet::stereo(),
                                                        kBitsPerSample, {}, 0));
    if (writer != nullptr)
        expectedBytes = stream.release()->getPosition(); // the writer owns the stream now, and has written the header
}

TakeFile::~TakeFile()
{
    writer.reset();
    if (!complete)
        file.deleteFile();
}

void TakeFile::write(const juce::AudioBuffer<float>& audio, int startFrame, int numFrames)
{
    expectedBytes += numFrames * kBytesPerFrame;
    if (writer != nullptr && numFrames > 0 && !writer->writeFromAudioSampleBuffer(audio, startFrame, numFrames))
        writer.reset();
}

bool TakeFile::finish()
{
    // The last buffer is written while closing, where the framework reports nothing: only the size tells.
    const bool wasHealthy = isHealthy();
    writer.reset();
    complete = wasHealthy && file.getSize() == expectedBytes;
    return complete;
}
} // namespace zor
