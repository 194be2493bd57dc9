/*
 * Ties a slider from 0 to 1 to one parameter, in both directions. What the user does goes through
 * the binding to the parameter, and changes come back through `followParameter`. That moves the
 * slider only outside a gesture, so a parameter that clamps or snaps cannot tug at a drag in
 * progress. The optional bubble shows the parameter's own text meanwhile.
 */
#include "ui/controls/bound/BoundSlider.h"

#include "ui/controls/Icon.h"

namespace
{
constexpr double kValueStep = 0.001;
constexpr juce::Point<int> kDragCursorHotSpot{14, 5};

constexpr std::pair<const char*, const char*> kBubbleTitlesByUnit[] = {
    {"dB", "Level "}, {"sec.", "Time  "}, {"cents", "Tune  "}, {"ms", "Time  "}, {": 1", "Ratio"}};
} // namespace

namespace zor
{
BoundSlider::BoundSlider(ZOR_EditorInterface& owner, Param index, SliderStyle style, Help tip)
    : Slider(style, NoTextBox),
      HoverHelp(*this, &owner, tip),
      editor(owner),
      binding(owner.getParameterManager(), index, [this](auto) { followParameter(); })
{
    setTitle(binding.parameter.info.longName);
    // A press on the track does not make the value jump there; the drag moves it from where it
    // was.
    setSliderSnapsToMousePosition(false);
    setRange(0.0, 1.0, kValueStep);
    // Comes after `setRange`, because a slider fits the value it is given to its range and step.
    binding.sendCurrentValue();
}

void BoundSlider::setBubblePlacement(juce::BubbleComponent::BubblePlacement side)
{
    bubble.emplace(*this, binding.parameter.info.unit, side);
}

void BoundSlider::useVerticalDragCursors()
{
    hasDragCursors = true;
    setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
}

juce::String BoundSlider::getBubbleTitle() const
{
    for (const auto& [unit, title] : kBubbleTitlesByUnit)
        if (binding.parameter.info.unit == unit)
            return title;
    return "Amount";
}

juce::Colour BoundSlider::getTrackColour() const
{
    const auto colour = isEnabled() && isMouseButtonDown() ? kColourTrackLight : kColourTrackDark;
    return faded(colour, colour.darker(0.65f));
}

void BoundSlider::mouseDown(const juce::MouseEvent& event)
{
    Slider::mouseDown(event);
    // The second press of a double-click on a rotary control resets the value, so it brings up no
    // bubble.
    if (bubble && !(isRotary() && event.getNumberOfClicks() > 1))
        bubble->show(editor.getPopupParent(), getBubbleTitle(), getBubbleText());
    if (hasDragCursors)
        setMouseCursor(
            {Icon(ArtworkData::drag_cursor_svg).createImage(1.0f), kDragCursorHotSpot.x, kDragCursorHotSpot.y});
}

void BoundSlider::mouseUp(const juce::MouseEvent& event)
{
    Slider::mouseUp(event);
    if (bubble)
        bubble->hide();
    if (hasDragCursors)
        setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
}

void BoundSlider::stoppedDragging()
{
    // The gesture has to end first: while it is open, `followParameter` leaves the slider alone.
    binding.endGesture();
    // The parameter may have been clamped or snapped on the way; the next drag starts from where it really is.
    followParameter();
}

void BoundSlider::followParameter()
{
    if (!binding.isInGesture())
        setValue(binding.getValue(), juce::dontSendNotification);
    else if (bubble)
        bubble->setText(getBubbleText());
    repaint();
}
} // namespace zor
