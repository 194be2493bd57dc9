/*
 * Marks the stretched body over the waveform and lets its split line be dragged from cycle to
 * cycle. Parameter changes and the view's messages all lead to update, which works out body from
 * the shifted cycle analysis and hands the same values to the view. hitTest and paint read only
 * that result. A drag merely sets the split parameter, and the new body comes back through update.
 */
#include "ui/samples/editor/StretchOverlay.h"

#include "dsp/sampler/Stretch.h"
#include "ui/controls/Text.h"

namespace
{
constexpr float kReach = 5.0f;
constexpr int kLargestShift = ZOR_Sample::kLargestShift;

double secondsAt(const zor::CycleAnalysis& analysis, int boundary)
{
    return analysis.boundary(boundary) / analysis.sampleRate;
}
} // namespace

ZOR_StretchOverlay::ZOR_StretchOverlay(ZOR_EditorInterface& editor, ZOR_WaveformView& waveform)
    : HoverHelp(*this, &editor, Help::stretchBody),
      view(waveform),
      stretchOn(editor.getParameterManager(), Param::samplerStretchOn, [this](auto) { update(); }),
      length(editor.getParameterManager(), Param::samplerStretchLength, [this](auto) { update(); }),
      split(editor.getParameterManager(), Param::samplerStretchSplit, [this](auto) { update(); })
{
    setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    setRepaintsOnMouseActivity(true);
}

const zor::CycleAnalysis* ZOR_StretchOverlay::analysisShiftedBy(int cycles) const
{
    // isStretching comes first because it also makes sure that there is a sample to ask.
    const auto* analysis = isStretching() ? view.getSample()->getCycleAnalysis(cycles) : nullptr;
    return analysis != nullptr && analysis->isValid() ? analysis : nullptr;
}

void ZOR_StretchOverlay::update()
{
    body.reset();
    if (const auto* analysis = analysisShiftedBy(zor::stretchShiftOf(split.getValue())))
        body = {.splitSeconds = secondsAt(*analysis, analysis->cyclesBefore),
                .endSeconds = secondsAt(*analysis, analysis->numCycles()),
                .factor = zor::stretchLengthOf(length.getValue()).factor};

    // Without a body the view gets a default Stretch, so that no earlier one stays in force.
    view.setStretch(body.value_or(ZOR_WaveformView::Stretch()));
    repaint();
}

bool ZOR_StretchOverlay::hitTest(int x, int)
{
    // Without a body there is no line to grab, and the overlay takes no mouse at all.
    return body && std::abs(static_cast<float>(x) - view.getAxis().timeToX(body->splitSeconds)) <= kReach;
}

void ZOR_StretchOverlay::mouseDown(const juce::MouseEvent&)
{
    split.beginGesture();
    // Moving the split changes the stretched length and with it the scale; holding the scale keeps
    // the picture still under the pointer until mouseUp.
    view.holdScale(true);
}

void ZOR_StretchOverlay::mouseDrag(const juce::MouseEvent& event)
{
    // Shifts count from the unshifted analysis, not from the split as it now stands, so they do
    // not add up during a drag.
    const auto* analysis = analysisShiftedBy(0);
    if (analysis == nullptr)
        return;

    const auto axis = view.getAxis();
    const auto distanceTo = [&](int shift)
    { return std::abs(axis.unstretchedToX(secondsAt(*analysis, analysis->cyclesBefore + shift)) - event.position.x); };

    // Bounds the search so that the split stays on a boundary of the sample, within kLargestShift
    // either way, and leaves at least kFewestSteadyCycles after it. On a tie the earlier cycle is
    // kept.
    const int lastCycle = analysis->numCycles() - zor::CycleAnalysis::kFewestSteadyCycles;
    int nearest = std::max(-kLargestShift, -analysis->cyclesBefore);
    for (int shift = nearest + 1; shift <= std::min(kLargestShift, lastCycle - analysis->cyclesBefore); ++shift)
        if (distanceTo(shift) < distanceTo(nearest))
            nearest = shift;

    // Writes only when the pointer has reached another cycle. The range of shifts is spread over 0
    // to 1 with no shift at 0.5: if kLargestShift were 8, a shift of 2 would give 0.625.
    if (nearest != zor::stretchShiftOf(split.getValue()))
        split.setValue(0.5f + static_cast<float>(nearest) / (2 * kLargestShift));
}

void ZOR_StretchOverlay::mouseUp(const juce::MouseEvent&)
{
    split.endGesture();
    view.holdScale(false);
}

void ZOR_StretchOverlay::paint(juce::Graphics& g)
{
    if (!body)
    {
        if (isStretching())
            zor::drawCaption(g, "no steady body found: this sample plays as normal", getLocalBounds().reduced(8, 4),
                             kColourTextDim, juce::Justification::centredBottom);
        return;
    }

    const auto axis = view.getAxis();
    const auto area = getLocalBounds().toFloat();
    const float x = axis.timeToX(body->splitSeconds);
    g.setColour(kColourAccentYellow.withAlpha(juce::uint8{0x24}));
    // The intersection trims a body that reaches beyond the visible window.
    g.fillRect(area.getIntersection(area.withX(x).withRight(axis.timeToX(body->endSeconds))));

    juce::Path line;
    line.addRectangle(x - 0.5f, 0.0f, 1.0f, area.getHeight());
    line.addTriangle(x - 4.0f, 0.0f, x + 4.0f, 0.0f, x, 6.0f);
    g.setColour(kColourAccentYellow.withAlpha(split.isInGesture() ? 1.0f : 0.6f));
    g.fillPath(line);
}
