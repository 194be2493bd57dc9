/*
 * Decodes three-byte MIDI events into note and wheel calls on the engine, and ignores events of
 * other lengths. Rendered sub-blocks go through process. A block that is not rendered goes through
 * keepForLater instead, which drops its note-ons, and playKeptEvents must run before the next
 * rendered block is processed.
 */
#include "processor/MidiProcessor.h"

#include "analysis/Notes.h"

namespace
{
constexpr int kNoteOff = 0x80;
constexpr int kNoteOn = 0x90;
constexpr int kPitchWheel = 0xe0;
constexpr int kKindMask = 0xf0;
constexpr int kDataMask = 0x7f;
constexpr int kBitsPerDataByte = 7;

/** A note-on without velocity is one too. */
bool isNoteOff(const juce::MidiMessageMetadata& event)
{
    if (event.numBytes != 3)
        return false;

    const int kind = event.data[0] & kKindMask;
    return kind == kNoteOff || (kind == kNoteOn && (event.data[2] & kDataMask) == 0);
}

std::optional<int> wheelPositionOf(const juce::MidiMessageMetadata& event)
{
    if (event.numBytes != 3 || (event.data[0] & kKindMask) != kPitchWheel)
        return std::nullopt;
    // Two seven-bit halves, the low one first in the message: the data bytes 0x00 and 0x40 give 64
    // * 128 = 8192, the wheel's centre.
    return (event.data[2] & kDataMask) << kBitsPerDataByte | (event.data[1] & kDataMask);
}
} // namespace

void ZOR_MidiProcessor::process(const juce::MidiBuffer& events, int startFrame, int numFrames)
{
    // The buffer is in order of time, so the first event past the end stops the loop. From frame
    // 64 with 64 frames, an event at 100 is played at offset 36, and one at 128 is left to the
    // next call.
    for (auto next = events.findNextSamplePosition(startFrame); next != events.cend(); ++next)
    {
        const auto event = *next;
        if (event.samplePosition >= startFrame + numFrames)
            break;
        decode(event, event.samplePosition - startFrame);
    }
}

void ZOR_MidiProcessor::keepForLater(const juce::MidiBuffer& events)
{
    for (const auto event : events)
    {
        // Notes are kept as they were sent and shifted only when played. Repeated note-offs of one
        // note become a single one, and a later wheel position replaces an earlier one.
        if (isNoteOff(event))
            keptNoteOffs.set(event.data[1] & kDataMask);
        else if (const auto position = wheelPositionOf(event))
            keptWheelPosition = position;
    }
}

void ZOR_MidiProcessor::playKeptEvents()
{
    // Each round clears its own bit, so the loop ends after the highest kept note and the index
    // stays below 128.
    for (size_t note = 0; keptNoteOffs.any(); keptNoteOffs.reset(note++))
        if (keptNoteOffs[note])
            engine.noteOff(shifted(static_cast<int>(note)), 0);

    if (const auto position = std::exchange(keptWheelPosition, std::nullopt))
        engine.pitchBend(*position);
}

void ZOR_MidiProcessor::decode(const juce::MidiMessageMetadata& event, int sampleOffset)
{
    // The raw bytes are read, because making a MidiMessage of a long system message would allocate.
    if (event.numBytes != 3)
        return;

    const int kind = event.data[0] & kKindMask;
    const int first = event.data[1] & kDataMask;
    const int second = event.data[2] & kDataMask;

    // Tested before the note-on, because a note-on with velocity 0 would otherwise start a note.
    if (isNoteOff(event))
        engine.noteOff(shifted(first), sampleOffset);
    else if (kind == kNoteOn)
        engine.noteOn(shifted(first), sampleOffset, static_cast<float>(second) * (1.0f / kDataMask));
    else if (const auto position = wheelPositionOf(event))
        engine.pitchBend(*position);
}

int ZOR_MidiProcessor::shifted(int note) const
{
    if (!engine.isFlModeEnabled())
        return note;
    // Note 60 with a shift of -1 becomes 48, while note 5 would fall below the range and is held
    // at 0.
    return std::clamp(note + zor::kSemitonesPerOctave * engine.getFlOctaveShift(), 0, zor::kHighestShiftedNote);
}
