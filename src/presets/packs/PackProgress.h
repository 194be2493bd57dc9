#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace zor
{
enum class PackStage
{
    idle,
    gathering, ///< an export finds the bank's files and their samples
    writing,   ///< bytes of the bank's files read into the pack
    unpacking, ///< bytes of the pack's entries unpacked
    adding,    ///< samples of the pack taken into the library
    stopping,  ///< a cancel has been asked for and the run is undoing what it did
    finished
};

/** How far a pack run has got, and whether it is to stop. The run's thread writes it and any thread reads it.

    A cancel is taken while the run gathers, writes or unpacks, since nothing has changed by then; once the run adds
    to the library, or has read the last byte of its pack, it completes. */
class PackProgress
{
public:
    std::atomic<juce::int64> done{0};
    std::atomic<juce::int64> total{0};

    PackStage getStage() const { return stage; }

    /** False when the run is to stop. */
    bool enterStage(PackStage next, juce::int64 numItems)
    {
        total = numItems;
        done = 0;
        return moveTo(next, [](PackStage current) { return current != PackStage::stopping; });
    }

    void advance(juce::int64 items) { done += items; }

    void cancel()
    {
        moveTo(PackStage::stopping,
               [](PackStage current) { return current != PackStage::adding && current != PackStage::finished; });
    }

    bool isCancelled() const { return stage == PackStage::stopping; }

    /** False when the run is to stop. From then on, a cancel is not taken. */
    bool complete()
    {
        return moveTo(PackStage::finished, [](PackStage current) { return current != PackStage::stopping; });
    }

    void finish() { stage = PackStage::finished; }
    void reset() { stage = PackStage::idle; }

private:
    bool moveTo(PackStage next, bool (*canLeave)(PackStage))
    {
        auto current = stage.load();
        while (canLeave(current))
            if (stage.compare_exchange_weak(current, next))
                return true;
        return false;
    }

    std::atomic<PackStage> stage{PackStage::idle};
};
} // namespace zor
