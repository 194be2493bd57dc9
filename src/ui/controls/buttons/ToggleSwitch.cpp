/*
 * Animates a sliding switch whose `position` runs after the toggle state. buttonStateChanged()
 * starts the timer, and timerCallback() steps and repaints until the target is reached.
 * paintButton() draws whatever `position` says, so it needs no knowledge of the animation.
 */
#include "ui/controls/buttons/ToggleSwitch.h"

#include "ui/controls/Text.h"

namespace
{
constexpr int kTrackWidth = 26;
constexpr float kTrackHeight = 12.0f;
constexpr float kKnobPadding = 1.5f;
constexpr int kLabelGap = 10;
constexpr int kStepMs = 20;
constexpr float kStep = 0.125f;
const juce::Colour kColourKnob{0xff212326};
} // namespace

void zor::drawSwitch(juce::Graphics& g, juce::Rectangle<int>& area, float position, float alpha)
{
    const auto track = area.removeFromRight(kTrackWidth).toFloat().withSizeKeepingCentre(kTrackWidth, kTrackHeight);
    g.setColour(kColourTextDim.interpolatedWith(kColourAccentYellow, position).withAlpha(alpha));
    g.fillRoundedRectangle(track, kTrackHeight / 2.0f);

    const auto travel = track.reduced(kKnobPadding);
    const float knobSize = travel.getHeight();
    g.setColour(kColourKnob);
    // The travel is 23 by 9, so the knob is 9 wide and has 14 pixels to move; at 0.5 it sits 7
    // from the left stop.
    g.fillEllipse(travel.withWidth(knobSize).translated((travel.getWidth() - knobSize) * position, 0.0f));
}

ZOR_ToggleSwitch::ZOR_ToggleSwitch(const juce::String& label, ZOR_EditorInterface& editor)
    : Button(label), HoverHelp(*this, &editor)
{
    setClickingTogglesState(true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void ZOR_ToggleSwitch::buttonStateChanged()
{
    // An unseen switch jumps straight to its target. JUCE also calls this for hover and press
    // changes; the comparison keeps those from starting the timer.
    if (!isShowing())
        position = getTargetPosition();
    else if (position != getTargetPosition() && !isTimerRunning())
        startTimer(kStepMs);
}

void ZOR_ToggleSwitch::timerCallback()
{
    // The clamp shortens the last step, so the equality test is met exactly. A full run takes 8
    // steps of 20 ms; a reversal midway is picked up, as the target is read at each tick.
    position += std::clamp(getTargetPosition() - position, -kStep, kStep);
    if (position == getTargetPosition())
        stopTimer();
    repaint();
}

void ZOR_ToggleSwitch::paintButton(juce::Graphics& g, bool isHovered, bool)
{
    auto area = getLocalBounds();
    zor::drawSwitch(g, area, position);
    zor::drawCaption(g, getButtonText(), area.withTrimmedRight(kLabelGap), isHovered ? kColourText : kColourTextDim,
                     juce::Justification::centredRight);
}
