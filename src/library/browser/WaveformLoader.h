#pragma once

#include "analysis/WaveformSummary.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <mutex>

namespace zor
{
/** Makes the pictures of sample files on a thread of its own, and keeps the latest. Message thread. */
class WaveformLoader : private juce::Thread, private juce::AsyncUpdater
{
public:
    struct Shape
    {
        juce::File file;
        double seconds = 0.0;
        std::vector<WaveformSegment> segments{}; ///< none for a file that cannot be read
    };

    /** `onLoaded` is called whenever a shape has arrived. */
    explicit WaveformLoader(std::function<void()> onLoaded);
    ~WaveformLoader() override;

    /** Does nothing when the shape is at hand. Takes the place of a request that has not been started. */
    void request(const juce::File& file);

    /** Null while it is not at hand. Valid until the next message. */
    const Shape* find(const juce::File& file) const;

private:
    void run() override;
    void handleAsyncUpdate() override;

    const std::function<void()> loaded;
    std::deque<Shape> cache;

    std::mutex lock;
    std::optional<juce::File> wanted;
    std::vector<Shape> finished;
};
} // namespace zor
