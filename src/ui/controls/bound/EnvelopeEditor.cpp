/*
 * Shows an envelope as a curve with handles to drag, and a dot that follows a sounding note. A
 * drag only writes to a parameter; the parameter's callback then runs `updateCurve`, which places
 * the handles and rebuilds the paths that `paint` fills. Hit tests, drags and the dot all read
 * those handles, so the mouse and the note agree with the picture. The dot's place is worked out
 * in `refresh` from the level and stage that the engine reports.
 */
#include "ui/controls/bound/EnvelopeEditor.h"

#include "dsp/blocks/EnvelopeStage.h"
#include "ui/controls/Palette.h"

namespace
{
constexpr int kPeriodMs = 16;
constexpr float kHandleRadius = 5.0f;
constexpr float kHandleReach = 2.0f * kHandleRadius;
constexpr float kLineThickness = 2.0f;
constexpr int kDotSize = 6;

using enum ZOR_ParameterADSR::Handle;
constexpr std::array kHandles{attack, decay, sustain, release};

constexpr int kStepsPerStage = 100;
constexpr float kCornerRadius = 4.0f;

/** Each stage closes on its goal as (1 - t)^3 while x moves evenly. It is drawn in short lines, whose corners the
    framework can round. */
void addStage(juce::Path& path, juce::Point<float> goal)
{
    // Taken before the loop, because each `lineTo` moves the path's current position.
    const auto start = path.getCurrentPosition();
    for (int step = 1; step <= kStepsPerStage; ++step)
    {
        const float t = static_cast<float>(step) / kStepsPerStage;
        // Halfway, at t = 0.5, an eighth of the height is still to go: 0.5 cubed is 0.125.
        path.lineTo(std::lerp(start.x, goal.x, t), goal.y + (start.y - goal.y) * std::pow(1.0f - t, 3.0f));
    }
}

/** The inverse of that curve: how far a stage has come when `remaining` of its `whole` change is still to go. */
float getProgress(float remaining, float whole)
{
    // With 0.125 of a whole of 1 to go, the cube root is 0.5 and the stage is half done. A
    // remainder as large as the whole counts as not begun, and a negative one as finished. The
    // lower bound on `whole` prevents a division by zero.
    return remaining < whole ? 1.0f - std::cbrt(std::max(remaining, 0.0f) / std::max(whole, 1.0e-6f)) : 0.0f;
}
} // namespace

void EnvelopeNoteFeedback::paint(juce::Graphics& g)
{
    g.setColour(colour);
    g.fillEllipse(getLocalBounds().toFloat());
}

// The bindings are the last member, so the handles and paths that their callbacks write to are
// built before them and destroyed after them.
ZOR_ParameterADSR::ZOR_ParameterADSR(ZOR_EditorInterface& editor, const Envelope& envelope)
    : LiveDisplay(*this, kPeriodMs),
      engine(editor.getLevelManager()),
      module(envelope.module),
      colour(envelope.colour),
      dot(colour.brighter(0.95f)),
      parameters{{{editor.getParameterManager(), envelope.attack, [this](auto) { updateCurve(); }},
                  {editor.getParameterManager(), envelope.decay, [this](auto) { updateCurve(); }},
                  {editor.getParameterManager(), envelope.sustain, [this](auto) { updateCurve(); }},
                  {editor.getParameterManager(), envelope.release, [this](auto) { updateCurve(); }}}}
{
    // Added without being shown; `refresh` makes it visible once a note has a place on the curve.
    addChildComponent(dot);
}

void ZOR_ParameterADSR::setActive(bool shouldBeActive)
{
    active = shouldBeActive;
    repaint();
}

juce::Rectangle<float> ZOR_ParameterADSR::getArea() const
{
    // The margin of one radius keeps a handle at the very edge from being cut off.
    return getLocalBounds().toFloat().reduced(kHandleRadius);
}

void ZOR_ParameterADSR::updateCurve()
{
    const auto area = getArea();
    const auto quarters = [this](Handle handle) { return parameters[handle].getValue() / 4.0f; };
    const float sustainDepth = 1.0f - parameters[sustain].getValue();
    // Positions are fractions of the area, with y growing downwards. Attack 0.5, decay 1, sustain
    // 0.8 and release 0.5 put the handles at x = 0.125, 0.375, 0.75 and 0.875, the middle two at a
    // depth of 0.2.
    handles = {area.getRelativePoint(quarters(attack), 0.0f),
               area.getRelativePoint(quarters(attack) + quarters(decay), sustainDepth),
               area.getRelativePoint(0.75f, sustainDepth), area.getRelativePoint(0.75f + quarters(release), 1.0f)};

    juce::Path stages;
    // The path begins and ends on the bottom edge, so filling it closes it along the bottom.
    stages.startNewSubPath(area.getBottomLeft());
    addStage(stages, handles[attack]);
    addStage(stages, handles[decay]);
    // The decay ends at half the width at the latest, which leaves this level line at least a
    // quarter.
    stages.lineTo(handles[sustain]);
    addStage(stages, handles[release]);
    curve = stages.createPathWithRoundedCorners(kCornerRadius);

    // Stroked here and not in `paint`, which runs for every step of the dot.
    constexpr float accuracyForLargestZoom = 4.0f;
    juce::PathStrokeType(kLineThickness, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded)
        .createStrokedPath(curveOutline, curve, {}, accuracyForLargestZoom);
    repaint();
}

void ZOR_ParameterADSR::paint(juce::Graphics& g)
{
    g.setColour(colour.withAlpha(active ? 1.0f : 0.4f));
    g.fillPath(curveOutline);
    if (!active)
        return;

    g.setGradientFill(juce::ColourGradient::vertical(colour.withAlpha(0.7f), colour.withAlpha(0.0f), getLocalBounds()));
    g.fillPath(curve);

    for (const auto centre : handles)
    {
        // A rectangle without size, grown by the radius on each side, gives a disc 10 across. The
        // smaller disc in the background colour turns it into a ring and hides the curve beneath.
        const auto disc = juce::Rectangle(centre, centre).expanded(kHandleRadius);
        g.setColour(colour);
        g.fillEllipse(disc);
        g.setColour(kColourBackground);
        g.fillEllipse(disc.reduced(kLineThickness));
    }
}

bool ZOR_ParameterADSR::isNear(Handle handle, juce::Point<float> position) const
{
    // A square of 10 pixels each way from the centre, twice the radius drawn, so that a handle is
    // easier to catch.
    const auto distance = position - handles[handle];
    return std::abs(distance.x) <= kHandleReach && std::abs(distance.y) <= kHandleReach;
}

void ZOR_ParameterADSR::mouseMove(const juce::MouseEvent& event)
{
    const auto* first = std::ranges::find_if(kHandles, [&](Handle handle) { return isNear(handle, event.position); });
    using Cursor = juce::MouseCursor;
    // The cursor shows the one direction in which the handle can move: the sustain up and down,
    // the others sideways.
    setMouseCursor(first == kHandles.end() ? Cursor::NormalCursor
                   : *first == sustain     ? Cursor::UpDownResizeCursor
                                           : Cursor::LeftRightResizeCursor);
}

void ZOR_ParameterADSR::mouseDown(const juce::MouseEvent& event)
{
    // Of handles that lie on one another the later one wins: only it can move away from the other.
    for (const auto handle : kHandles)
        if (isNear(handle, event.position))
            draggedHandle = handle;
    if (draggedHandle)
        parameters[*draggedHandle].beginGesture();
}

void ZOR_ParameterADSR::mouseDrag(const juce::MouseEvent& event)
{
    if (!draggedHandle)
        return;

    const auto area = getArea();
    const auto handle = *draggedHandle;
    // A time is measured from where its stage starts, which is the handle before it. In an area
    // 400 wide a stage can take 100, so a decay handle dragged to 50 right of the attack handle
    // gives 0.5.
    const float stageStart = handle == attack ? area.getX() : handles[handle - 1].x;
    const float value = handle == sustain ? (area.getBottom() - event.position.y) / area.getHeight()
                                          : (event.position.x - stageStart) / (area.getWidth() / 4.0f);
    // The pointer may leave the component during a drag, so the value is held between 0 and 1.
    parameters[handle].setValue(std::clamp(value, 0.0f, 1.0f));
}

void ZOR_ParameterADSR::mouseUp(const juce::MouseEvent&)
{
    // Forgets the handle and ends its gesture together; a release of the mouse after a press
    // beside the handles ends nothing.
    if (const auto handle = std::exchange(draggedHandle, std::nullopt))
        parameters[*handle].endGesture();
}

std::optional<juce::Point<float>> ZOR_ParameterADSR::findNotePosition() const
{
    const float level = engine.getModuleDisplayValue(module, DisplayValue::envelopeLevel);
    // Written as a negation so that a level that is not a number is turned away too.
    if (!(level > 0.0f && level <= 1.0f))
        return {};

    const auto area = getArea();
    const float held = parameters[sustain].getValue();
    const auto between = [&](float fromX, Handle to, float progress) -> juce::Point<float> {
        // The height is the level itself; only x is worked out from the progress of the stage.
        return {std::lerp(fromX, handles[to].x, progress), area.getBottom() - level * area.getHeight()};
    };

    switch (
        static_cast<EnvelopeStage>(juce::roundToInt(engine.getModuleDisplayValue(module, DisplayValue::envelopeStage))))
    {
        // The attack's goal is 1, so at level 0.875 there is 0.125 to go, and the dot is halfway
        // across.
        case EnvelopeStage::attack: return between(area.getX(), attack, getProgress(1.0f - level, 1.0f));
        // The decay runs from 1 to the sustain level: at level 0.3 with sustain 0.2, 0.1 of 0.8 is
        // left, again halfway.
        case EnvelopeStage::decay: return between(handles[attack].x, decay, getProgress(level - held, 1.0f - held));
        // A held note rests at the decay handle, where the level line begins.
        case EnvelopeStage::sustain: return between(handles[attack].x, decay, 1.0f);
        // A note let go above the sustain level waits at the start of the release until it has
        // fallen below that level; one let go beneath it joins the curve partway.
        case EnvelopeStage::release: return between(handles[sustain].x, release, getProgress(level, held));
        default: return {};
    }
}

bool ZOR_ParameterADSR::refresh()
{
    const auto position = findNotePosition();
    if (position)
        dot.setBounds(juce::Rectangle(kDotSize, kDotSize).withCentre(position->roundToInt()));
    dot.setVisible(position.has_value());
    return position.has_value();
}
