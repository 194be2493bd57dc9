/*
 * Turns mouse positions over the waveform into moves of the play and loop markers, and paints
 * those markers with their fades. markerAt decides what lies under the pointer; mouseDown keeps
 * that answer in dragged, which mouseDrag and mouseUp follow until the button is released.
 * Positions are fractions of the sample, converted to pixels by xOf and back by positionAt through
 * the view's axis, so they follow its zoom and stretch. Presses that hit no marker are handed on
 * to the view.
 */
#include "ui/samples/editor/SampleEditorOverlay.h"

#include "ui/controls/Icon.h"
#include "ui/controls/Text.h"
#include "ui/samples/editor/Snapping.h"

namespace
{
constexpr float kReach = 10.0f;
constexpr float kBandHeight = 10.0f; // start and end have the top band, the loop the one below
constexpr float kFlagLength = 8.0f;
constexpr float kLastPosition = 0.99999f;
constexpr int kSignSize = 15;
constexpr float kRightwards = 1.0f;
constexpr float kLeftwards = -1.0f;
} // namespace

ZOR_SampleEditorOverlay::ZOR_SampleEditorOverlay(ZOR_EditorInterface& owner, ZOR_WaveformView& waveform)
    : editor(owner),
      view(waveform),
      zoomCursor(zor::Icon(ArtworkData::magnifier_cursor_svg).createImage(1.0f), 14, 5),
      start(bind(Param::samplerStart)),
      end(bind(Param::samplerEnd)),
      fadeIn(bind(Param::samplerFadeIn)),
      fadeOut(bind(Param::samplerFadeOut)),
      loopOn(bind(Param::samplerLoopOn)),
      loopStart(bind(Param::samplerLoopStart)),
      loopEnd(bind(Param::samplerLoopEnd)),
      crossfade(bind(Param::samplerCrossfade))
{
}

// The callback captures this, so the bindings must not outlive the component. The constructor can
// call bind while it initialises them because editor is declared before them.
zor::ParameterBinding ZOR_SampleEditorOverlay::bind(Param index)
{
    return {editor.getParameterManager(), index, [this](auto) { repaint(); }};
}

void ZOR_SampleEditorOverlay::setStretchMode(bool isOn)
{
    if (std::exchange(stretchMode, isOn) != isOn)
        repaint();
}

float ZOR_SampleEditorOverlay::xOf(float position) const
{
    return view.getAxis().timeToX(position * view.getLengthSeconds());
}

// Inverse of xOf. The division also holds without a sample, as the view then reports a length of
// one second.
float ZOR_SampleEditorOverlay::positionAt(float x) const
{
    return static_cast<float>(view.getAxis().xToTime(x) / view.getLengthSeconds());
}

// Tests in order of priority: start, end, loopStart, loopEnd, then the bar between the loop's
// ends. With the loop on and its markers at x = 100 and x = 300, a point at y = 15 takes loopStart
// from x = 90 to 110, loopWindow from 111 to 289 and loopEnd from 290 to 310.
ZOR_SampleEditorOverlay::MarkerDrag ZOR_SampleEditorOverlay::markerAt(juce::Point<int> point) const
{
    const auto [x, y] = point.toFloat();
    const auto isNear = [&](const zor::ParameterBinding& marker)
    { return std::abs(x - xOf(marker.getValue())) <= kReach; };

    if (!stretchMode && y <= kBandHeight && (isNear(start) || isNear(end)))
        return isNear(start) ? MarkerDrag::start : MarkerDrag::end;

    // y = 10 belongs to both bands, so a point there that is near neither start nor end can still
    // take the loop.
    if (loopOn.getRealValue() == 0.0f || y < kBandHeight || y > 2.0f * kBandHeight)
        return MarkerDrag::none;
    if (isNear(loopStart) || isNear(loopEnd))
        return isNear(loopStart) ? MarkerDrag::loopStart : MarkerDrag::loopEnd;
    return x > xOf(loopStart.getValue()) && x < xOf(loopEnd.getValue()) ? MarkerDrag::loopWindow : MarkerDrag::none;
}

std::vector<zor::ParameterBinding*> ZOR_SampleEditorOverlay::parametersOf(MarkerDrag marker)
{
    switch (marker)
    {
        case MarkerDrag::start: return {&start};
        case MarkerDrag::end: return {&end};
        case MarkerDrag::loopStart: return {&loopStart};
        case MarkerDrag::loopEnd: return {&loopEnd};
        case MarkerDrag::loopWindow: return {&loopStart, &loopEnd};
        case MarkerDrag::none: break;
    }
    return {};
}

void ZOR_SampleEditorOverlay::showHover(MarkerDrag marker)
{
    using Cursor = juce::MouseCursor;
    // The rows must keep the order of the enum, since its value is the index below; a new marker
    // needs its row here.
    const std::pair<Cursor, Help> looks[] = {{zoomCursor, Help::dropSample}, // by MarkerDrag
                                             {Cursor::LeftRightResizeCursor, Help::sampleStart},
                                             {Cursor::LeftRightResizeCursor, Help::sampleEnd},
                                             {Cursor::RightEdgeResizeCursor, Help::loopStart},
                                             {Cursor::LeftEdgeResizeCursor, Help::loopEnd},
                                             {Cursor::DraggingHandCursor, Help::none}};
    hovered = marker;
    const auto& [cursor, tip] = looks[static_cast<size_t>(marker)];
    setMouseCursor(cursor);
    if (tip != Help::none)
        editor.showHelp(tip, true);
}

// Does not compare with hovered as mouseMove does: mouseExit hides the help but leaves hovered as
// it was, so a return to the same marker would show no tip.
void ZOR_SampleEditorOverlay::mouseEnter(const juce::MouseEvent& event)
{
    showHover(markerAt(event.getPosition()));
}

void ZOR_SampleEditorOverlay::mouseMove(const juce::MouseEvent& event)
{
    if (const auto marker = markerAt(event.getPosition()); marker != hovered)
        showHover(marker);
}

void ZOR_SampleEditorOverlay::mouseDown(const juce::MouseEvent& event)
{
    dragged = markerAt(event.getPosition());
    // Measured once per press, so that the loop does not jump to the pointer and its length cannot
    // drift over many small steps.
    grabOffset = positionAt(event.position.x) - loopStart.getValue();
    grabbedLength = loopEnd.getValue() - loopStart.getValue();

    // mouseUp ends these gestures by way of dragged, so nothing in between may change it.
    for (auto* parameter : parametersOf(dragged))
        parameter->beginGesture();
    if (dragged == MarkerDrag::none)
        view.mouseDown(event);
}

void ZOR_SampleEditorOverlay::mouseDrag(const juce::MouseEvent& event)
{
    const float position = positionAt(event.position.x);
    // The loop bar moves without snapping. A single marker goes to the first zero crossing at or
    // after the pointer, or to 1.0 when the crossings end before it; without a sample it stays
    // put.
    if (dragged == MarkerDrag::none)
        view.mouseDrag(event);
    else if (dragged == MarkerDrag::loopWindow)
        moveLoopTo(position - grabOffset);
    else if (const auto* sample = view.getSample())
        parametersOf(dragged).front()->setValue(zor::snapForward(*sample, std::clamp(position, 0.0f, kLastPosition)));
}

void ZOR_SampleEditorOverlay::moveLoopTo(float newStart)
{
    // The maximum is taken last, so start wins when the loop is longer than the play region. With
    // start 0.2, end 0.8 and a loop 0.3 long, a request for 0.6 is held at 0.5 and the loop ends
    // on 0.8.
    newStart = std::max(start.getValue(), std::min(newStart, end.getValue() - grabbedLength));

    // The leading marker goes first: each is bounded by where the other stands.
    if (newStart > loopStart.getValue())
        loopEnd.setValue(newStart + grabbedLength);
    loopStart.setValue(newStart);
    // Moving left, this is the end's only write; moving right, it repeats the value set above.
    loopEnd.setValue(newStart + grabbedLength);
}

void ZOR_SampleEditorOverlay::mouseUp(const juce::MouseEvent& event)
{
    for (auto* parameter : parametersOf(std::exchange(dragged, MarkerDrag::none)))
        parameter->endGesture();
    // Also runs after a marker drag, where the view has no press to clear and merely repaints.
    view.mouseUp(event);
}

void ZOR_SampleEditorOverlay::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (markerAt(event.getPosition()) == MarkerDrag::none)
        view.mouseDoubleClick(event);
}

void ZOR_SampleEditorOverlay::paint(juce::Graphics& g)
{
    if (!stretchMode)
        paintPlayRegion(g);
    if (loopOn.getRealValue() != 0.0f && view.getSample() != nullptr)
        paintLoop(g);
}

void ZOR_SampleEditorOverlay::paintMarker(juce::Graphics& g, float x, float top, float direction) const
{
    juce::Path flag;
    flag.addTriangle(x, top, x, top + kBandHeight, x + direction * kFlagLength, top + kBandHeight / 2.0f);
    g.setColour(kColourAccentYellow);
    g.fillRect(x - 0.5f, top, 1.0f, static_cast<float>(getHeight()) - top);
    g.fillPath(flag);
}

void ZOR_SampleEditorOverlay::paintPlayRegion(juce::Graphics& g) const
{
    // At the sample's very edges the lines move half a pixel inwards, to be seen whole.
    const auto area = getLocalBounds().toFloat();
    const float left = xOf(start.getValue()) + (start.getValue() == 0.0f ? 0.5f : 0.0f);
    const float right = xOf(end.getValue()) - (end.getValue() == 1.0f ? 0.5f : 0.0f);
    g.setColour(kColourPanelShade.withAlpha(juce::uint8{0xcc}));
    g.fillRect(area.withRight(left));
    g.fillRect(area.withLeft(right));

    // fadeIn is a share of the play region, while fadeOut places its start within what the fade-in
    // leaves, so the two do not overlap. With start 0.2, end 0.8, fadeIn 0.25 and fadeOut 0.5, the
    // fade-in ends at 0.35 and the fade-out starts at 0.575.
    const float fadeInEnd = std::lerp(start.getValue(), end.getValue(), fadeIn.getValue());
    const float fadeOutStart = std::lerp(fadeInEnd, end.getValue(), fadeOut.getValue());
    juce::Path envelope;
    envelope.startNewSubPath(left, area.getBottom());
    envelope.lineTo(xOf(fadeInEnd), 0.5f);
    envelope.lineTo(xOf(fadeOutStart), 0.5f);
    envelope.lineTo(xOf(end.getValue()), area.getBottom() - 0.5f);
    g.setColour(kColourAccentBlue);
    g.strokePath(envelope, {1.0f, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded});
    g.setGradientFill(
        juce::ColourGradient::vertical(kColourAccentBlue.withAlpha(0.4f), kColourAccentBlue.withAlpha(0.0f), area));
    g.fillPath(envelope);

    paintMarker(g, left, 0.0f, kRightwards);
    paintMarker(g, right, 0.0f, kLeftwards);
}

void ZOR_SampleEditorOverlay::paintLoop(juce::Graphics& g) const
{
    const float left = xOf(loopStart.getValue());
    const float right = xOf(loopEnd.getValue());
    const auto bottom = static_cast<float>(getHeight());
    paintMarker(g, left, kBandHeight, kRightwards);
    paintMarker(g, right, kBandHeight, kLeftwards);

    // A loop is seamless when both of its ends cross zero the same way.
    const auto paintSign = [&](const zor::ParameterBinding& marker, float x)
    {
        // The sign is that of the first crossing from the marker onwards; a minus also appears
        // when there is none.
        zor::drawCaption(g, zor::risesAt(*view.getSample(), marker.getValue()) ? "+" : "-",
                         {static_cast<int>(x), 2, kSignSize, kSignSize}, kColourAccentYellow,
                         juce::Justification::centredLeft, LookAndFeel_ZOR::getDisplayFont20());
    };
    // The sign stands outside the loop unless the edge is too near: with left at 200 it is drawn
    // from 190, with left at 6 it moves inside to 16.
    paintSign(loopStart, left <= kReach ? left + kReach : left - kReach);
    paintSign(loopEnd, right >= static_cast<float>(getWidth()) - 2.0f * kReach ? right - kReach : right + 2.0f);

    // The crossfade reads what lies before the loop, so it is no longer than that.
    const float fade =
        std::min(loopStart.getValue(), crossfade.getValue() * (loopEnd.getValue() - loopStart.getValue()));
    const float fadeWidth = xOf(fade) - xOf(0.0f);
    g.setColour(kColourAccentYellow.withAlpha(0.5f));
    g.fillRect(left, kBandHeight, std::max(0.0f, right - left), kBandHeight);
    // Both slopes have the same width: one rises towards the loop's start while the other falls
    // towards its end.
    g.drawLine(left - fadeWidth, bottom, left, kBandHeight);
    g.drawLine(right - fadeWidth, kBandHeight, right, bottom);
}
