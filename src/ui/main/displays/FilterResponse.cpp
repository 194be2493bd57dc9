#include "ui/main/displays/FilterResponse.h"

#include "ui/controls/Placement.h"
#include "ui/controls/Text.h"
#include "ui/main/displays/FilterCurve.h"

namespace
{
constexpr double kLowestHertz = 5.0;
constexpr double kOctaves = 11.0;
constexpr double kRangeDb = 30.0; // either side of 0 dB
constexpr float kLeftmostCutoff = 0.036f;
constexpr float kHandleTravel = 0.8f;
constexpr float kHandleSize = 10.0f;
constexpr juce::Point<float> kHandleOffset{-3.0f, -3.0f};
constexpr float kHandleReachSquared = 44.0f;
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
    const zor::FilterCurve response(static_cast<zor::FilterCurve::Type>(static_cast<int>(type.getRealValue())),
                                    cutoff.getValue(), resonance.getValue());

    // A closed shape whose sides and floor lie just out of sight, so that one path serves the fill and the line.
    constexpr int overhang = 2;
    const auto outside = getLocalBounds().expanded(overhang).toFloat();
    curve.clear();
    curve.startNewSubPath(outside.getBottomLeft());
    for (int x = -overhang; getWidth() > 0 && x <= getWidth() + overhang; ++x)
    {
        const double decibels = response.getDecibels(kLowestHertz * std::exp2(kOctaves * x / getWidth()));
        const auto y = static_cast<float>(getHeight() * (kRangeDb - decibels) / (2.0 * kRangeDb));
        curve.lineTo(static_cast<float>(x), std::clamp(y, 0.0f, outside.getBottom()));
    }
    curve.lineTo(outside.getBottomRight());
    repaint();
}

juce::Point<float> ZOR_FilterResponse::getHandlePosition() const
{
    return getLocalBounds().toFloat().getRelativePoint(std::max(cutoff.getValue(), kLeftmostCutoff),
                                                       1.0f - kHandleTravel * resonance.getValue());
}

void ZOR_FilterResponse::setHover(bool isNearHandle)
{
    if (std::exchange(isHandleHovered, isNearHandle) == isNearHandle)
        return;
    setMouseCursor(isNearHandle ? juce::MouseCursor::UpDownLeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void ZOR_FilterResponse::mouseMove(const juce::MouseEvent& event)
{
    setHover(event.position.getDistanceSquaredFrom(getHandlePosition()) <= kHandleReachSquared);
}

void ZOR_FilterResponse::mouseDrag(const juce::MouseEvent& event)
{
    resonance.setValue(std::clamp(1.0f - event.position.y / static_cast<float>(getHeight()), 0.0f, 1.0f));
    cutoff.setValue(std::clamp(event.position.x / static_cast<float>(getWidth()), kLeftmostCutoff, 1.0f));
}

void ZOR_FilterResponse::paint(juce::Graphics& g)
{
    g.setGradientFill(juce::ColourGradient::vertical(kColourAccentYellow.withAlpha(0.2f),
                                                     kColourAccentYellow.withAlpha(0.0f), getLocalBounds()));
    g.fillPath(curve);
    g.setColour(kColourAccentYellow);
    g.strokePath(curve, juce::PathStrokeType(1.0f, juce::PathStrokeType::curved));

    const auto handle = juce::Rectangle(kHandleSize, kHandleSize)
                            .withCentre(getHandlePosition() + kHandleOffset)
                            .constrainedWithin(getLocalBounds().toFloat());
    g.fillEllipse(handle);
    if (!isHandleHovered)
    {
        g.setColour(kColourBackground);
        g.fillEllipse(handle.reduced(1.0f));
    }
}

ZOR_FilterResponseContainer::ZOR_FilterResponseContainer(ZOR_EditorInterface& editor) : response(editor)
{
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
