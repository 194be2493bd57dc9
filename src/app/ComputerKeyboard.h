#pragma once

#include "ui/controls/Keys.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>
#include <string_view>

namespace zor
{
/** Plays notes from the computer keyboard while a window has the focus. Message thread.

    A note starts with a key press that no text field has taken, and ends when its key is no longer down, wherever
    the release went: to a menu, say, or to another program. It also ends when the window loses the focus, and the
    key, should it still be down, must be struck again to play. */
class ComputerKeyboard : private juce::KeyListener, private juce::Timer
{
public:
    ComputerKeyboard(juce::Component& window, std::function<void(const juce::MidiMessage&)> output);
    ~ComputerKeyboard() override;

private:
    static constexpr std::string_view kKeys = kPlayingKeys;

    struct HeldKey
    {
        std::optional<int> note; ///< what it sounds; nothing for an octave key, nor once the focus has gone
    };

    bool keyPressed(const juce::KeyPress& key, juce::Component*) override;
    bool keyStateChanged(bool, juce::Component*) override;
    void timerCallback() override { releaseKeysThatAreUp(); }

    HeldKey press(size_t keyIndex);
    void releaseKeysThatAreUp();

    juce::Component& owner;
    const std::function<void(const juce::MidiMessage&)> send;
    std::array<std::optional<HeldKey>, kKeys.size()> heldKeys;
    int keyOctave = 2;
};
} // namespace zor
