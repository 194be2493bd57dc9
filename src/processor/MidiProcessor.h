#pragma once

#include "interfaces/LevelManagerInterface.h"

#include <bitset>
#include <optional>

/** Turns MIDI events into calls on the engine. Audio thread. */
class ZOR_MidiProcessor
{
public:
    explicit ZOR_MidiProcessor(ZOR_LevelManagerInterface& levelManager) : engine(levelManager) {}

    /** Plays the events of the frames from `startFrame` on, at their offsets from it. */
    void process(const juce::MidiBuffer& events, int startFrame, int numFrames);

    /** For a block that is not rendered: its note-offs and the wheel's last position are kept, so that no note is
        left hanging or bent. */
    void keepForLater(const juce::MidiBuffer& events);
    void playKeptEvents();

private:
    void decode(const juce::MidiMessageMetadata& event, int sampleOffset);
    int shifted(int note) const;

    ZOR_LevelManagerInterface& engine;
    std::bitset<128> keptNoteOffs;
    std::optional<int> keptWheelPosition;
};
