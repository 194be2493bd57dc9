#pragma once

#include "ui/controls/HoverHelp.h"

namespace zor
{
/** Draws a switch at the right end of `area`, and takes it off that. `position` runs from 0 (off) to 1 (on). */
void drawSwitch(juce::Graphics& g, juce::Rectangle<int>& area, float position, float alpha = 1.0f);
} // namespace zor

/** A small switch whose knob slides, with its label to the left. */
class ZOR_ToggleSwitch : public juce::Button, public zor::HoverHelp, private juce::Timer
{
public:
    ZOR_ToggleSwitch(const juce::String& label, ZOR_EditorInterface& editor);

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;
    void buttonStateChanged() override;
    void timerCallback() override;
    float getTargetPosition() const { return getToggleState() ? 1.0f : 0.0f; }

    float position = 0.0f; ///< of the knob, from 0 (off) to 1 (on)
};
