/*
 * Records one note, with its tail, to a WAV file. The state runs from idle through waiting,
 * recording, tail and ended back to idle: the user arms it, the engine's messages start and stop
 * it, and the writer thread finishes the file. The audio side only copies frames into the FIFO and
 * never takes the lock, while the writer's time slice drains the FIFO and does the disk work. The
 * lock keeps the user's calls and that time slice apart, so arm, disarm and finishTake expect it
 * to be held.
 */
#include "recording/AudioFileRender.h"

#include "analysis/Notes.h"
#include "library/FileManager.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"
#include "presets/PresetManager.h"

namespace
{
constexpr int kFifoFrames = 1 << 17; // the disk may stall for more than two seconds at 48 kHz
constexpr int kArmedSliceMs = 10;
constexpr int kIdleSliceMs = 500;
constexpr int kLongestPresetName = 48; // in characters of up to four bytes, so that the file name fits 255

constexpr auto kCannotWrite = "The recording could not be written. The disk may be full or write-protected.";
constexpr auto kDiskTooSlow = "The recording had gaps, because the disk could not keep up.";

juce::File recordingsFolder()
{
    return ZOR_FileManager::getInstance()->dataFolder.getChildFile("Recordings");
}

juce::File fileForNewTake(const juce::String& presetName)
{
    // A preset called "Soft Pad" gives "soft-pad", followed by the time in brackets. The note's
    // name is put in front later, when the take is opened.
    const auto name = presetName.substring(0, kLongestPresetName).toLowerCase().replace(" ", "-").replace("..", "__");
    const auto time = juce::Time::getCurrentTime().formatted("%Y-%m-%d %H-%M-%S");
    return zor::childNamed(recordingsFolder(), name + " (" + time + ").wav");
}

/** Unlike in the rest of the program, the two lowest octaves are both called 0: a "-" would end the prefix. */
juce::String noteName(int note)
{
    const juce::String pitch = note >= 0 ? zor::pitchClassName(note) : "";
    return pitch.toUpperCase() + juce::String(std::max(zor::octaveOf(note), 0));
}
} // namespace

ZOR_AudioFileRender::ZOR_AudioFileRender(ZOR_LevelManagerInterface& engine, const ZOR_PresetManager& presets)
    : presetManager(presets),
      fifo(kFifoFrames),
      fifoBuffer(zor::TakeFile::kChannels, kFifoFrames),
      fifoChannels{fifoBuffer.getWritePointer(0), fifoBuffer.getWritePointer(1)},
      engineMessages(engine, *this, Delivery::synchronous)
{
    writerThread.addTimeSliceClient(this);
    writerThread.startThread();
}

ZOR_AudioFileRender::~ZOR_AudioFileRender()
{
    // Waits for a time slice that is under way, so that it does not outlive the members it uses.
    writerThread.removeTimeSliceClient(this);
}

void ZOR_AudioFileRender::toggleRecording()
{
    const std::scoped_lock guard(lock);
    // In any state but idle this gives up the take, even one that is being recorded.
    if (state == State::idle)
        arm();
    else
        disarm();
}

void ZOR_AudioFileRender::discardTake()
{
    const std::scoped_lock guard(lock);
    // Deletes the last finished file too, which cancelTake leaves alone. The member is emptied at
    // the same time, so a second call has nothing to delete.
    std::exchange(finalFile, {}).deleteFile();
    disarm();
}

void ZOR_AudioFileRender::cancelTake()
{
    const std::scoped_lock guard(lock);
    if (state != State::idle)
        disarm();
}

void ZOR_AudioFileRender::arm()
{
    recordingFile = fileForNewTake(presetManager.getCurrentPreset().name);
    recordingFile.getParentDirectory().createDirectory();

    // What an abandoned take left behind is dropped, and the gap flag cleared, before the state
    // changes: from waiting on, a note can start new writes.
    fifo.finishedRead(fifo.getNumReady());
    hasGap = false;
    state = State::waiting;

    sendMessage({MessageType::renderWaiting}, SendMode::post);
    // An idle client is called only every 500 ms, so without this the writer could notice the new
    // state half a second late.
    writerThread.moveToFrontOfQueue(this);
}

void ZOR_AudioFileRender::disarm(const juce::String& failure)
{
    state = State::idle;
    take.reset();
    sendMessage({MessageType::renderIdle, {failure}}, SendMode::post);
}

void ZOR_AudioFileRender::messageReceived(const ZOR_Message& message)
{
    if (message.type == MessageType::soundStarted)
    {
        if (state == State::waiting)
        {
            // Stored before the state moves on, because the writer reads both once it sees that a
            // recording has begun.
            note = message.values[0];
            takeSampleRate = sampleRate.load();
            advance(State::waiting, State::recording);
        }
        advance(State::tail, State::ended); // the next note is no part of this take
    }
    else if (message.type == MessageType::soundStopped && advance(State::recording, State::tail))
    {
        tailRemaining = static_cast<int>(takeSampleRate * kVoiceTailSeconds);
    }
}

void ZOR_AudioFileRender::pushSubBlock(const juce::AudioBuffer<float>& subBlock) noexcept
{
    // Read once, so that the whole sub-block is handled under one state.
    const State now = state;
    if (now != State::recording && now != State::tail)
        return;

    const int frames = subBlock.getNumSamples();
    // A sub-block goes in whole or not at all. One that does not fit sets hasGap, and the writer
    // then gives up the take.
    if (fifo.getFreeSpace() >= frames)
    {
        const auto room = fifo.write(frames);
        for (size_t channel = 0; channel < fifoChannels.size(); ++channel)
        {
            // A mono sub-block has its one channel written to both sides: min(1, 1 - 1) is 0.
            const auto* source =
                subBlock.getReadPointer(std::min(static_cast<int>(channel), subBlock.getNumChannels() - 1));
            room.forEach([&](int index) { fifoChannels[channel][index] = *source++; });
        }
    }
    else
    {
        hasGap = true;
    }

    if (now != State::tail)
        return;

    // The tail ends on a sub-block boundary. With 100 frames left and sub-blocks of 64, the count
    // goes to 36 and then -28, so 128 frames are kept.
    tailRemaining -= frames;
    if (tailRemaining <= 0)
        advance(State::tail, State::ended);
}

int ZOR_AudioFileRender::useTimeSlice()
{
    const std::scoped_lock guard(lock);

    // What the last instance was writing when it died, before this one writes anything there.
    if (!std::exchange(hasLookedForAbandonedTakes, true))
        zor::recoverAbandonedTakes(recordingsFolder());

    // Read before the FIFO is emptied: only then does `ended` mean that nothing is left in it afterwards.
    const State now = state;
    if (now == State::idle)
        return kIdleSliceMs;
    if (now == State::waiting)
        return kArmedSliceMs;

    // The file is opened here, not on the audio thread, and only now is the note for its name
    // known. A sound so short that it has already ended also passes through, and is opened,
    // written and finished in one slice.
    if (!take)
    {
        const auto named =
            zor::childNamed(recordingFile.getParentDirectory(), noteName(note) + "-" + recordingFile.getFileName());
        take.emplace(named, takeSampleRate);
        sendMessage({MessageType::renderRecording}, SendMode::post);
    }
    writePendingAudio();

    // The failures are checked before the end, so a take with a write error or a gap is not
    // presented as finished.
    if (!take->isHealthy())
        disarm(kCannotWrite);
    else if (hasGap)
        disarm(kDiskTooSlow);
    else if (now == State::ended)
        finishTake();
    return kArmedSliceMs;
}

void ZOR_AudioFileRender::writePendingAudio()
{
    // The pending frames may wrap round the end of the ring. 1000 frames from index 130572 are
    // read as 500 up to 131072 and 500 from 0; without a wrap the second block is empty. Their
    // space is freed only on return, after both writes.
    const auto pending = fifo.read(fifo.getNumReady());
    take->write(fifoBuffer, pending.startIndex1, pending.blockSize1);
    take->write(fifoBuffer, pending.startIndex2, pending.blockSize2);
}

void ZOR_AudioFileRender::finishTake()
{
    const auto named = take->finish();
    if (!named)
    {
        disarm(kCannotWrite);
        return;
    }

    // Kept so that discardTake can still delete it. The state is set here and not through disarm,
    // which would post renderIdle as well.
    finalFile = *named;
    take.reset();
    state = State::idle;
    sendMessage({MessageType::renderFileReady, {finalFile.getFullPathName()}}, SendMode::post);
}
