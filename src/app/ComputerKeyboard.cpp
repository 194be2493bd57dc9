#include "app/ComputerKeyboard.h"

#include "analysis/Notes.h"

namespace zor
{
namespace
{
constexpr size_t kOctaveDownKey = 13;
constexpr size_t kOctaveUpKey = 14;
constexpr int kHighestOctave = 9;
constexpr int kMidiChannel = 1;
constexpr juce::uint8 kVelocity = 89;
constexpr int kReleaseCheckMs = 20;
} // namespace

ComputerKeyboard::ComputerKeyboard(juce::Component& window, std::function<void(const juce::MidiMessage&)> output)
    : owner(window), send(std::move(output))
{
    owner.addKeyListener(this);
}

ComputerKeyboard::~ComputerKeyboard()
{
    owner.removeKeyListener(this);
}

bool ComputerKeyboard::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    for (size_t i = 0; i < kKeys.size(); ++i)
    {
        if (key != juce::KeyPress(kKeys[i]))
            continue;

        if (!heldKeys[i]) // else this is the key repeating
            heldKeys[i] = press(i);

        startTimer(kReleaseCheckMs);
        return true;
    }
    return false;
}

bool ComputerKeyboard::keyStateChanged(bool, juce::Component*)
{
    releaseKeysThatAreUp();
    return false;
}

ComputerKeyboard::HeldKey ComputerKeyboard::press(size_t keyIndex)
{
    if (keyIndex == kOctaveDownKey || keyIndex == kOctaveUpKey)
    {
        keyOctave = std::clamp(keyOctave + (keyIndex == kOctaveUpKey ? 1 : -1), 0, kHighestOctave);
        return {};
    }

    const int note = kSemitonesPerOctave * keyOctave + static_cast<int>(keyIndex);
    send(juce::MidiMessage::noteOn(kMidiChannel, note, kVelocity));
    return {note};
}

void ComputerKeyboard::releaseKeysThatAreUp()
{
    const auto* peer = owner.getPeer();
    const bool hasFocus = peer != nullptr && peer->isFocused();
    bool anyIsHeld = false;

    for (size_t i = 0; i < kKeys.size(); ++i)
    {
        auto& held = heldKeys[i];
        if (!held)
            continue;

        if (hasFocus && juce::KeyPress(kKeys[i]).isCurrentlyDown())
        {
            anyIsHeld = true;
            continue;
        }

        if (const auto note = held->note)
            send(juce::MidiMessage::noteOff(kMidiChannel, *note, kVelocity));
        held.reset();
    }

    if (!anyIsHeld)
        stopTimer();
}
} // namespace zor
