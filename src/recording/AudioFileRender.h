#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "platform/Threads.h"
#include "recording/TakeFile.h"

#include <atomic>
#include <mutex>
#include <optional>

class ZOR_PresetManager;

/** Records one played note, from its first sound to the end of its tail, into the "Recordings" folder.

    The message thread arms it. The audio thread only moves the state on and fills a FIFO; the writer thread does
    everything that touches the file, and posts `renderRecording` and then `renderFileReady` or, when the take has
    failed, `renderIdle` with the reason. */
class ZOR_AudioFileRender : public ZOR_MessageBroadcaster, private ZOR_MessageListener, private juce::TimeSliceClient
{
public:
    ZOR_AudioFileRender(ZOR_LevelManagerInterface& engine, const ZOR_PresetManager& presets);
    ~ZOR_AudioFileRender() override;

    /** The rate of the takes to come. */
    void setSampleRate(double rate) { sampleRate = rate; }

    /** Arms; or disarms, which gives up a take in progress. */
    void toggleRecording();

    /** Disarms, and deletes the last finished take. */
    void discardTake();

    /** Gives up the take that waits or records, and leaves the finished ones alone. */
    void cancelTake();

    /** Audio thread, after every sub-block. A mono signal goes to both channels. */
    void pushSubBlock(const juce::AudioBuffer<float>& subBlock) noexcept;

private:
    enum class State
    {
        idle,
        waiting,
        recording,
        tail,
        ended ///< all of the take is in the FIFO or the file
    };

    void messageReceived(const ZOR_Message& message) override;
    bool advance(State from, State to) noexcept { return state.compare_exchange_strong(from, to); }

    int useTimeSlice() override;
    void arm();
    void disarm(const juce::String& failure = {});
    void writePendingAudio();
    void finishTake();

    const ZOR_PresetManager& presetManager;

    std::atomic<State> state{State::idle};
    std::atomic<double> sampleRate{44100.0};
    std::atomic<double> takeSampleRate{0.0};
    std::atomic<int> note{-1};
    std::atomic<bool> hasGap{false};
    int tailRemaining = 0;

    juce::AbstractFifo fifo;
    juce::AudioBuffer<float> fifoBuffer;
    const std::array<float*, zor::TakeFile::kChannels> fifoChannels;

    std::mutex lock; ///< between the message thread and the writer thread; guards the four below
    juce::File recordingFile;
    juce::File finalFile;
    std::optional<zor::TakeFile> take;
    bool hasLookedForAbandonedTakes = false;

    zor::SliceThread writerThread{"ZOR_AudioFileRender_Thread"};
    MessageSubscription engineMessages;
};
