/*
 * Loads a sound file into memory as a sample, and keeps its descriptor, its root pitch and the
 * analyses made from its frames. The descriptor is copied in and out under a mutex, while the root
 * note in use is set separately. Zero crossings are found at the first request, but cycle analyses
 * exist only after buildShiftedAnalyses has run.
 */
#include "library/Sample.h"

#include "analysis/Notes.h"
#include "analysis/PitchDetection.h"
#include "library/AudioFiles.h"

#include <random>

namespace
{
constexpr double kUnpitchedHz = 16.35;

/** Notes come from presets and packs; far outside the keyboard their frequency would be 0 or infinite. */
int limitToKeyboard(int note)
{
    return std::clamp(note, 0, zor::kHighestMidiNote);
}

/** A version 4 UUID. The framework's come from 48 bits seeded by the clock, which a large import could repeat. */
juce::String makeUuid()
{
    thread_local std::random_device source;
    std::array<juce::uint8, 16> bytes{};
    std::array<std::uint32_t, 4> words{source(), source(), source(), source()};
    std::memcpy(bytes.data(), words.data(), bytes.size());
    // The upper half of byte 6 holds the version and the top two bits of byte 8 the variant; the
    // rest stays random. 0xe7 in byte 6 becomes 0x47.
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    return juce::Uuid(bytes.data()).toDashedString();
}
} // namespace

ZOR_SampleDescriptor zor::analyseNewSample(const juce::File& file, std::span<const float> audio, double sampleRate)
{
    ZOR_SampleDescriptor record;
    record.name = file.getFileName();
    record.uuid = makeUuid();

    const auto pitch = detectPitch(audio, sampleRate);
    record.detectedPitch = pitch ? *pitch : kUnpitchedHz;
    if (pitch)
        record.midiNote = juce::String(nearestNote(*pitch));
    return record;
}

std::shared_ptr<ZOR_Sample> ZOR_Sample::createFromFile(const juce::File& file)
{
    const auto reader = zor::openAudioFile(file);
    if (reader == nullptr)
        return nullptr;

    const auto length =
        std::min(reader->lengthInSamples, static_cast<juce::int64>(reader->sampleRate * kLongestSeconds));
    // The guard frames are silent when the file ends first. In a file cut at the length limit they
    // hold the audio that follows.
    return std::make_shared<ZOR_Sample>(zor::readAudioFrames(*reader, static_cast<int>(length) + kGuardFrames),
                                        reader->sampleRate);
}

ZOR_Sample::ZOR_Sample(juce::AudioBuffer<float> framesWithGuard, double rate)
    : audio(std::move(framesWithGuard)), sampleRate(rate), numFrames(audio.getNumSamples() - kGuardFrames)
{
    setDescriptor({});
    setRootNote(0);
}

std::span<const float> ZOR_Sample::getChannel(int channel) const noexcept
{
    // A mono sample answers channel 1 with channel 0. The span includes the guard frames.
    return {audio.getReadPointer(std::min(channel, audio.getNumChannels() - 1)),
            static_cast<size_t>(audio.getNumSamples())};
}

ZOR_SampleDescriptor ZOR_Sample::getDescriptor() const
{
    const std::scoped_lock guard(descriptorLock);
    return descriptor;
}

void ZOR_Sample::setDescriptor(const ZOR_SampleDescriptor& record)
{
    const std::scoped_lock guard(descriptorLock);
    descriptor = record;
    // Only the stored frequency follows the descriptor; the root in use stays as it was.
    storedRootFrequency = zor::noteToFrequency(limitToKeyboard(record.getRootNote()));
}

void ZOR_Sample::setRootNote(int note)
{
    rootNote = limitToKeyboard(note);
    rootFrequency = zor::noteToFrequency(rootNote);
}

void ZOR_Sample::setRootFrequency(double hertz)
{
    rootNote = limitToKeyboard(zor::nearestNote(hertz));
    // Kept exact, even between two notes or beyond the keyboard; only the note is rounded and
    // limited.
    rootFrequency = hertz;
}

const std::vector<ZOR_Sample::ZeroCrossing>& ZOR_Sample::getZeroCrossings() const
{
    std::call_once(
        crossingsOnce,
        [this]
        {
            const auto frames = getChannel(0);
            // Zero counts as positive. Positions are fractions of the buffer with its guard: in
            // 1000 frames, a sign change after frame 250 is stored as 0.25. Fewer than three
            // frames give no crossings.
            for (size_t i = 0; i + 2 < frames.size(); ++i)
                if (const bool isNegative = frames[i] < 0.0f; isNegative != (frames[i + 1] < 0.0f))
                    zeroCrossings.push_back({static_cast<float>(i) / static_cast<float>(frames.size()), isNegative});
        });
    return zeroCrossings;
}

void ZOR_Sample::buildShiftedAnalyses()
{
    std::call_once(analysesOnce,
                   [this]
                   {
                       const auto main = zor::CycleAnalysis::analyse(getChannel(0), getChannel(1), sampleRate);
                       // Slots run upwards from the lowest shift, the order that getCycleAnalysis
                       // counts on. A shift without a variant shares the main analysis.
                       int shift = -kLargestShift;
                       for (auto& slot : analysesByShift)
                       {
                           const auto variant = main->shifted(shift++, getChannel(0));
                           slot = variant != nullptr ? variant : main;
                       }
                       // Set last, since getCycleAnalysis does not wait and returns null until
                       // then.
                       analysesBuilt = true;
                   });
}

const zor::CycleAnalysis* ZOR_Sample::getCycleAnalysis(int shift) const noexcept
{
    // A shift out of range reads the middle slot, which is shift 0. If the largest were 12, -5
    // would read slot 7 and 13 slot 12.
    const int slot = kLargestShift + (std::abs(shift) <= kLargestShift ? shift : 0);
    return analysesBuilt ? analysesByShift[static_cast<size_t>(slot)].get() : nullptr;
}
