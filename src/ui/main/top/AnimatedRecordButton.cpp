/*
 * Draws a small icon for the recorder's state and runs a timer only while a take is awaited, to
 * make that icon pulse. State changes come in through setRecordState, which picks the help text,
 * restarts the pulse and starts or stops the timer. From then on timerCallback moves the phase and
 * paintButton turns it into opacity.
 */
#include "ui/main/top/AnimatedRecordButton.h"

#include "ui/controls/Palette.h"

namespace
{
constexpr int kPulseTickMs = 25;
constexpr float kPulseStep = 0.035f;
constexpr float kPulseDepth = 0.6f;

// Indexed by the value of RecordState, so the entries must follow the order of the enum.
constexpr std::array kHelpByState{Help::recordIdle, Help::recordWaiting, Help::recordRunning, Help::recordDone};
const juce::Rectangle<int> kCassetteArea{0, 11, 13, 8};
const juce::Rectangle<int> kDocumentArea{10, 8, 16, 14};
} // namespace

TSAnimatedRecordButton::TSAnimatedRecordButton(ZOR_EditorInterface& editor)
    : Button("Arm"), HoverHelp(*this, &editor, Help::recordIdle)
{
    setTooltip("Record Sample");
    setClickingTogglesState(true);
}

void TSAnimatedRecordButton::setRecordState(RecordState newState)
{
    recordState = newState;
    helpIndex = kHelpByState[static_cast<size_t>(newState)];
    // paintButton applies the phase in the other states too, so an icon shown after a pulse would
    // stay partly faded without this.
    pulsePhase = 0.0f;
    pulseDirection = 1.0f;

    if (newState == RecordState::waiting)
        startTimer(kPulseTickMs);
    else
        stopTimer();
    // Silent, because a notification would count as a click and run onClick, which toggles the
    // recorder.
    if (newState == RecordState::idle)
        setToggleState(false, juce::dontSendNotification);
    repaint();
}

void TSAnimatedRecordButton::timerCallback()
{
    pulsePhase += pulseDirection * kPulseStep;
    // The phase turns only after it has passed an end: 28 steps reach 0.98, the 29th 1.015, after
    // 29 x 25 = 725 ms.
    if (pulsePhase <= 0.0f)
        pulseDirection = 1.0f;
    else if (pulsePhase > 1.0f)
        pulseDirection = -1.0f;
    repaint(kCassetteArea);
}

void TSAnimatedRecordButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    const auto draw = [&](const zor::Icon& icon, juce::Rectangle<int> area, juce::Colour colour)
    {
        // The max keeps a phase just below zero from giving an opacity above 1. At phase 1 the
        // opacity is 1 - 0.6 = 0.4.
        const float opacity = 1.0f - kPulseDepth * std::max(pulsePhase, 0.0f);
        icon.drawWithin(g, area.toFloat(), kGlowFrame.brighten(colour, isHovered, isPressed).withAlpha(opacity));
    };

    // Each click turns the button over, and only the recorder's return to idle turns it off. So a take armed from a
    // finished one, which the click turned off, records without its cassette.
    switch (recordState)
    {
        case RecordState::waiting: draw(cassette, kCassetteArea, kColourSamplerOrange); break;
        case RecordState::idle:
        case RecordState::recording:
            if (getToggleState())
                draw(cassette, kCassetteArea, kColourAlertRed);
            break;
        case RecordState::fileReady: draw(document, kDocumentArea, kColourSynthGreen); break;
    }
}
