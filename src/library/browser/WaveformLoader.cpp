/*
 * Makes waveform shapes of sample files on a low-priority thread. A request leaves one wanted file
 * and wakes the thread, which queues the finished shape under the lock and triggers an update on
 * the message thread. That update moves it into the cache and calls back. Only the message thread
 * touches the cache, so find takes no lock.
 */
#include "library/browser/WaveformLoader.h"

#include "library/browser/PlayedSound.h"
#include "platform/Threads.h"

namespace zor
{
namespace
{
constexpr size_t kMostShapes = 24;

WaveformLoader::Shape shapeOf(const juce::File& file)
{
    const auto reader = openAudioFile(file);
    // A file that cannot be read gets an empty shape, which is cached too, so it is not opened
    // again at each request.
    if (reader == nullptr)
        return {file};

    const auto sound = readPlayedSound(*reader);
    return {file, sound.seconds(), summariseWaveform(sound)};
}
} // namespace

WaveformLoader::WaveformLoader(std::function<void()> onLoaded)
    : Thread("Quarvo browser waveform"), loaded(std::move(onLoaded))
{
    startThread(Priority::low);
}

WaveformLoader::~WaveformLoader()
{
    stopThread(kWaitForever);
}

void WaveformLoader::request(const juce::File& file)
{
    if (find(file) != nullptr)
        return;

    const std::scoped_lock guard(lock);
    wanted = file;
    notify();
}

const WaveformLoader::Shape* WaveformLoader::find(const juce::File& file) const
{
    const auto shape = std::ranges::find(cache, file, &Shape::file);
    return shape != cache.end() ? &*shape : nullptr;
}

void WaveformLoader::run()
{
    while (wait(-1) && !threadShouldExit())
    {
        std::unique_lock guard(lock);
        if (const auto file = std::exchange(wanted, std::nullopt))
        {
            guard.unlock();
            auto shape = shapeOf(*file);
            guard.lock();
            finished.push_back(std::move(shape));
            triggerAsyncUpdate();
        }
    }
}

void WaveformLoader::handleAsyncUpdate()
{
    {
        const std::scoped_lock guard(lock);
        std::ranges::move(finished, std::back_inserter(cache));
        finished.clear();
    }

    // The shapes that arrived first go first, however recently they were looked up.
    while (cache.size() > kMostShapes)
        cache.pop_front();
    // Called without the lock, so the callback may make a new request.
    loaded();
}
} // namespace zor
