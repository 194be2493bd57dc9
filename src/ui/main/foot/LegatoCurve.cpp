/*
 * Draws the glide's shape as a line of short segments and, on a timer, works out where the dot of
 * a running glide belongs. Line and dot both go through pointAt, which keeps them on the same
 * scale. A change of the curve parameter repaints through the binding; the timer repaints when the
 * dot moves, appears or goes.
 */
#include "ui/main/foot/LegatoCurve.h"

#include "dsp/KeyboardFollow.h"
#include "interfaces/LevelManagerInterface.h"
#include "ui/controls/Palette.h"

namespace
{
constexpr int kTickMs = 12;
constexpr int kSteps = 100;
constexpr int kDrawnSteps = 98; // the line stops short of the rounded corner
constexpr float kLeftInset = 2.0f;
constexpr float kVerticalInset = 3.0f;
constexpr float kBoxCornerSize = 5.0f;
constexpr float kDotDiameter = 4.0f;
constexpr float kLeastShownProgress = 0.001f;
const juce::Colour kColourDot{0xfffde07c};

float timeOf(int step)
{
    return static_cast<float>(step) / kSteps;
}
} // namespace

// The cast is unchecked: the keyboardFollow module must be a ZOR_KeyboardFollow.
ZOR_LegatoCurve::ZOR_LegatoCurve(ZOR_EditorInterface& editor)
    : keyboardFollow(
          static_cast<const ZOR_KeyboardFollow&>(*editor.getLevelManager().getModule(Module::keyboardFollow))),
      curve(editor.getParameterManager(), Param::glideCurve, [this](auto) { repaint(); })
{
    startTimer(kTickMs);
}

float ZOR_LegatoCurve::shapeAt(float time) const
{
    return zor::glideShape(time, curve.getValue());
}

juce::Point<float> ZOR_LegatoCurve::pointAt(float time, float progress) const
{
    // y grows downwards, so progress is flipped. In a 50 by 40 box, time 0.5 and progress 0.25
    // give x 26 and y 28.5.
    const auto area = getLocalBounds().toFloat().withTrimmedLeft(kLeftInset).reduced(0.0f, kVerticalInset);
    return area.getRelativePoint(time, 1.0f - progress);
}

void ZOR_LegatoCurve::timerCallback()
{
    std::optional<juce::Point<float>> next;
    const float progress = keyboardFollow.getGlidePosition();
    if (keyboardFollow.getGlideSetting() != 0.0f && progress > kLeastShownProgress && progress < 1.0f)
    {
        // The glide reports progress, not time, so the shape is searched for the first step that
        // reaches it. This needs a shape that rises with time; one that stays below ends at step
        // 100.
        int step = 0;
        while (step < kSteps && shapeAt(timeOf(step)) < progress)
            ++step;
        next = pointAt(timeOf(step), progress);
    }

    // Stores the new dot and compares the old one with it, so an idle display is not redrawn every
    // 12 ms.
    if (std::exchange(dot, next) != next)
        repaint();
}

void ZOR_LegatoCurve::paint(juce::Graphics& g)
{
    g.setColour(kColourPanel);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), kBoxCornerSize);

    juce::Path line;
    line.startNewSubPath(pointAt(0.0f, 0.0f));
    for (int step = 1; step <= kDrawnSteps; ++step)
        line.lineTo(pointAt(timeOf(step), shapeAt(timeOf(step))));
    g.setColour(kColourAccentYellow);
    g.strokePath(line, juce::PathStrokeType(1.0f, juce::PathStrokeType::curved));

    if (dot)
    {
        g.setColour(kColourDot);
        g.fillEllipse(juce::Rectangle(kDotDiameter, kDotDiameter).withCentre(*dot));
    }
}
