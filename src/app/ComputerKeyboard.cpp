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

        const bool isDown = juce::KeyPress(kKeys[i]).isCurrentlyDown();
        if (hasFocus && isDown)
        {
            anyIsHeld = true;
            continue;
        }

        if (const auto note = std::exchange(held->note, std::nullopt))
            send(juce::MidiMessage::noteOff(kMidiChannel, *note, kVelocity));

        // Elsewhere the key may still be down, and it repeats once the focus is back, which is no new strike: it stays
        // taken, and silent, until it is seen up. The window learns the keys' state as it gets the focus.
        if (!hasFocus)
            anyIsHeld = true;
        else
            held.reset();
    }

    if (!anyIsHeld)
        stopTimer();
}
} // namespace zor
