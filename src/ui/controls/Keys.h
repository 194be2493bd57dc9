#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string_view>

namespace zor
{
/** The computer keys that the window plays: the thirteen semitones from C to C, then octave down and octave up. */
inline constexpr std::string_view kPlayingKeys = "sedrfgyhujiklvb";

/** Whether the window plays this key. It plays them only without modifier keys. */
inline bool isPlayingKey(const juce::KeyPress& key)
{
    return std::ranges::any_of(kPlayingKeys, [&](char playing) { return key == juce::KeyPress(playing); });
}

/** The Tab key moves the focus as usual, but no control is given it for lack of a better one. The framework would
    hand the keys of a click on a waveform or a display, or of an overlay that closes, to the first box or button in
    reach, which would then take the arrow keys and Return unseen. */
class NoDefaultFocus final : public juce::KeyboardFocusTraverser
{
public:
    juce::Component* getDefaultComponent(juce::Component*) override { return nullptr; }
};
} // namespace zor
