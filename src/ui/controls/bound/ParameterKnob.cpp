/*
 * Draws a ring-shaped knob in three layers: the track over the full sweep, the bar up to the
 * current angle, and a pointer at its end. The angle comes from the slider's proportion and its
 * rotary limits, so half way lies in the middle of the sweep.
 */
#include "ui/controls/bound/ParameterKnob.h"

namespace
{
constexpr int kSize = 60;
constexpr float kArcThickness = 10.0f;
constexpr float kPointerWidth = 4.0f;
} // namespace

ZOR_ParameterKnob::ZOR_ParameterKnob(ZOR_EditorInterface& editor, Param index, Help tip)
    : BoundSlider(editor, index, RotaryHorizontalVerticalDrag, tip)
{
    setSize(kSize, kSize);
    setBubblePlacement(juce::BubbleComponent::left);
}

void ZOR_ParameterKnob::paint(juce::Graphics& g)
{
    const auto centre = getLocalBounds().toFloat().getCentre();
    const float radius = std::min(centre.x, centre.y);
    const auto sweep = getRotaryParameters();
    const float angle = std::lerp(sweep.startAngleRadians, sweep.endAngleRadians, getProportion());

    const auto drawArc = [&](float endAngle, juce::Colour colour)
    {
        // A stroke spreads equally to both sides of its path. At a radius of 30 the path runs at
        // 25, and the ring fills 20 to 30.
        const float middle = radius - kArcThickness / 2.0f;
        juce::Path arc;
        arc.addCentredArc(centre.x, centre.y, middle, middle, 0.0f, sweep.startAngleRadians, endAngle, true);
        g.setColour(colour);
        g.strokePath(arc, juce::PathStrokeType(kArcThickness));
    };
    drawArc(sweep.endAngleRadians, getTrackColour());
    drawArc(angle, getBarColour(kColourAccentYellow));

    juce::Path pointer;
    // Built upright around the origin, so it must be rotated before it is moved to the centre.
    pointer.addRectangle(-kPointerWidth / 2.0f, -radius, kPointerWidth, kArcThickness);
    g.setColour(getThumbColour());
    g.fillPath(pointer, juce::AffineTransform::rotation(angle).translated(centre));
}
