#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <span>
#include <vector>

namespace zor
{
/** Carries one signal from the audio thread to one display thread, without a lock.

    Once enough silence has gone through to empty the display, further silence is left out, so that everything
    downstream can rest until there is sound again. */
class SignalTap
{
public:
    /** Only while neither side runs. */
    void prepare(int capacityFrames, int silenceToFlushFrames)
    {
        storage.assign(static_cast<size_t>(capacityFrames), 0.0f);
        fifo.setTotalSize(capacityFrames);
        silentFrames = flushFrames = silenceToFlushFrames;
    }

    /** Audio thread. Returns false when the frames were left out, as silence or for want of room. */
    bool push(std::span<const float> frames, float gain) noexcept
    {
        const auto count = static_cast<int>(frames.size());
        const auto range = juce::FloatVectorOperations::findMinAndMax(frames.data(), count);
        const bool isSilent = std::max(range.getEnd(), -range.getStart()) * gain <= kInvisibleLevel;
        if ((isSilent && silentFrames >= flushFrames) || fifo.getFreeSpace() < count)
            return false;

        silentFrames = isSilent ? silentFrames + count : 0;
        auto next = frames.begin();
        fifo.write(count).forEach([&](int index) { storage[static_cast<size_t>(index)] = *next++ * gain; });
        return true;
    }

    int getNumReady() const noexcept { return fifo.getNumReady(); }

    /** Copies the oldest frames out, and lets go of the first `consumeFrames` of them. */
    void read(std::span<float> destination, int consumeFrames) noexcept
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToRead(static_cast<int>(destination.size()), start1, size1, start2, size2);
        std::copy_n(storage.begin() + start1, size1, destination.begin());
        std::copy_n(storage.begin() + start2, size2, destination.begin() + size1);
        fifo.finishedRead(consumeFrames);
    }

private:
    static constexpr float kInvisibleLevel = 1.0e-5f; // 20 dB under the floor of the spectrum

    juce::AbstractFifo fifo{1};
    std::vector<float> storage;
    int flushFrames = 0;
    int silentFrames = 0;
};
} // namespace zor
