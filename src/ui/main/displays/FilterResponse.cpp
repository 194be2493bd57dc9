/*
 * Draws a filter's response and lets the pointer set cutoff and resonance on the same area. A
 * change of cutoff, resonance or type, or a resize, runs updateCurve, which caches a row for each
 * column and has traceCurve join them into a path; paint draws from these. Drags write to the
 * bindings and leave the curve to their callbacks. The container frames the graph and gives it its
 * size.
 */
#include "ui/main/displays/FilterResponse.h"

#include "ui/controls/Placement.h"
#include "ui/controls/Text.h"
#include "ui/main/displays/FilterCurve.h"

namespace
{
constexpr double kLowestHertz = 5.0;
constexpr double kOctavesToNyquist = 12.106562940444883; // log2 of 22050 Hz over 5 Hz
constexpr double kVisibleOctaves = 11.0;
constexpr double kRangeDb = 30.0;         // either side of 0 dB
constexpr double kPinnedAboveDb = 29.542; // 20 log10(30): what lies higher is drawn on the top edge
constexpr float kLeftmostCutoff = 0.036f;
constexpr float kHandleTravel = 0.8f;
constexpr float kHandleSize = 10.0f;
constexpr juce::Point<float> kHandleOffset{-3.0f, -3.0f};
constexpr float kHandleReachSquared = 44.0f;
constexpr float kShadeWidth = 2.0f; // each column's shade overlaps its neighbours'
const juce::Colour kColourShade = kColourAccentYellow.withAlpha(juce::uint8{0x1a});
} // namespace

ZOR_FilterResponse::ZOR_FilterResponse(ZOR_EditorInterface& editor)
    : HoverHelp(*this, &editor, Help::filterResponse),
      cutoff(editor.getParameterManager(), Param::filterCutoff, [this](auto) { updateCurve(); }),
      resonance(editor.getParameterManager(), Param::filterResonance, [this](auto) { updateCurve(); }),
      type(editor.getParameterManager(), Param::filterType, [this](auto) { updateCurve(); })
{
}

void ZOR_FilterResponse::updateCurve()
{
    // Relies on the parameter's values following the enum's order; paint likewise takes 0 for
    // low-pass.
    const auto filterType = static_cast<zor::FilterCurve::Type>(static_cast<int>(type.getRealValue()));
    const zor::FilterCurve response(filterType, cutoff.getValue(), resonance.getValue());

    // A point for each column, on past the right edge up to the highest frequency that the filter has.
    const int columnsPerOctave = getWidth() / static_cast<int>(kVisibleOctaves);
    // At a width of 198 there are 18 columns an octave and so 217 points, 19 of them past the
    // right edge. Below 11 pixels the count is 0, which also keeps the loop from dividing by a
    // zero width.
    pointCount =
        std::clamp(static_cast<int>(columnsPerOctave * kOctavesToNyquist - 0.5), 0, static_cast<int>(rows.size()));
    const auto height = static_cast<double>(getHeight());
    for (int x = 0; x < pointCount; ++x)
    {
        const double decibels = response.getDecibels(kLowestHertz * std::exp2(kVisibleOctaves * x / getWidth()));
        // 0 dB falls on the middle row and 30 dB either way on the edges: at a height of 54, 15 dB
        // gives row 13.5. The min below brings whatever lies under -30 dB, even minus infinity,
        // onto the floor.
        const double row = decibels > kPinnedAboveDb ? 0.0 : height * (kRangeDb - decibels) / (2.0 * kRangeDb);
        rows[static_cast<size_t>(x)] = static_cast<float>(std::min(row, height));
    }

    traceCurve(filterType == zor::FilterCurve::Type::lowPass);
    repaint();
}

void ZOR_FilterResponse::traceCurve(bool isLowPass)
{
    // The low-pass line ends before it would reach the floor; the others leave it out and join across it.
    const auto floor = static_cast<float>(getHeight());
    curve.clear();
    bool isStarted = false;
    for (int x = 0; x < pointCount; ++x)
    {
        const auto point = juce::Point(static_cast<float>(x), rows[static_cast<size_t>(x)]);
        if (point.y >= floor && isLowPass)
            return;
        if (point.y >= floor)
            continue;
        // The first point kept has to open the path, or JUCE would begin the line at (0, 0).
        if (std::exchange(isStarted, true))
            curve.lineTo(point);
        else
            curve.startNewSubPath(point);
    }
}

juce::Point<float> ZOR_FilterResponse::getHandlePosition() const
{
    // The handle uses the lower four fifths of the height, so at full resonance it stands a fifth
    // of the way down.
    return getLocalBounds().toFloat().getRelativePoint(std::max(cutoff.getValue(), kLeftmostCutoff),
                                                       1.0f - kHandleTravel * resonance.getValue());
}

/** Centred a little up and to the left of its point, and pushed inside where that would reach past an edge, as it
    does at the highest cutoff, and at the lowest with no resonance. */
juce::Rectangle<float> ZOR_FilterResponse::getHandleBounds() const
{
    return juce::Rectangle(kHandleSize, kHandleSize)
        .withCentre(getHandlePosition() + kHandleOffset)
        .constrainedWithin(getLocalBounds().toFloat());
}

void ZOR_FilterResponse::setHover(bool isNearHandle)
{
    // Runs on each mouse move, so it leaves early unless the state flips, which spares a repaint.
    if (std::exchange(isHandleHovered, isNearHandle) == isNearHandle)
        return;
    setMouseCursor(isNearHandle ? juce::MouseCursor::UpDownLeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void ZOR_FilterResponse::mouseMove(const juce::MouseEvent& event)
{
    // The drawn circle is offset from its point and may be pushed inside, so the two areas differ.
    // Either one counts, the first with a radius of about 6.6 pixels.
    setHover(event.position.getDistanceSquaredFrom(getHandlePosition()) <= kHandleReachSquared ||
             getHandleBounds().contains(event.position));
}

void ZOR_FilterResponse::mouseDrag(const juce::MouseEvent& event)
{
    // A drag goes on outside the component, so both values are clamped. Resonance spans the full
    // height here, unlike the handle's shorter travel.
    resonance.setValue(std::clamp(1.0f - event.position.y / static_cast<float>(getHeight()), 0.0f, 1.0f));
    cutoff.setValue(std::clamp(event.position.x / static_cast<float>(getWidth()), kLeftmostCutoff, 1.0f));
}

void ZOR_FilterResponse::paint(juce::Graphics& g)
{
    const auto floor = static_cast<float>(getHeight());
    g.setGradientFill(juce::ColourGradient::vertical(kColourShade, 0.0f, kColourShade.withAlpha(0.0f), floor));
    for (int x = 0; x < pointCount; ++x)
        g.drawLine(static_cast<float>(x), rows[static_cast<size_t>(x)], static_cast<float>(x), floor, kShadeWidth);

    const bool isLowPass = static_cast<int>(type.getRealValue()) == 0;
    g.setColour(kColourAccentYellow);
    g.strokePath(curve, juce::PathStrokeType(1.0f, juce::PathStrokeType::curved,
                                             isLowPass ? juce::PathStrokeType::butt : juce::PathStrokeType::square));

    const auto handle = getHandleBounds();
    g.fillEllipse(handle);
    if (!isHandleHovered)
    {
        g.setColour(kColourBackground);
        g.fillEllipse(handle.reduced(1.0f));
    }
}

ZOR_FilterResponseContainer::ZOR_FilterResponseContainer(ZOR_EditorInterface& editor) : response(editor)
{
    // An opaque component has to cover its whole area, which the fillAll in paint does.
    setOpaque(true);
    setSize(200, 80);
    zor::place(*this, response, getLocalBounds().reduced(1).withTop(25));
}

void ZOR_FilterResponseContainer::paint(juce::Graphics& g)
{
    g.fillAll(kColourBackground);
    zor::drawCaption(g, "filter", {10, 10, 40, 14}, kColourTextDim);
    g.setColour(kColourLine);
    g.drawRect(getLocalBounds());
}
