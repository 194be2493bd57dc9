/*
 * Draws and drags a handle whose centre stands for one or two normalised parameter values.
 * getTravel() gives the area open to that centre; getHandleBounds() maps the values into it, and
 * mouseDrag() maps the pointer back. Pointer moves and presses set handleHover through setHover(),
 * and drags count while it is set. Dragging writes to the bindings rather than to the handle;
 * their callbacks repaint, and paint() reads the values again.
 */
#include "ui/controls/bound/XYPad.h"

#include "ui/controls/Lines.h"
#include "ui/controls/Text.h"

namespace
{
constexpr float kHandleHeight = 20.0f;
constexpr float kVerticalMargin = 12.0f;
constexpr int kHandlePadding = 25;
constexpr float kArrowSize = 10.0f;
constexpr int kArrowMargin = 5;
const juce::Colour kColourHandle{0xff663686};

// The arrows take 2 * (10 + 5) = 30 pixels, or 36 when both icons are drawn. The width is measured
// once, from the caption given to the constructor.
float measureHandle(const juce::String& caption, bool hasTwoArrows)
{
    // The caption keeps clear of the arrows at either end.
    const int arrowsWidth = 2 * (static_cast<int>(kArrowSize) + kArrowMargin) + (hasTwoArrows ? 6 : 0);
    return static_cast<float>(std::max(LookAndFeel_ZOR::getValueFont20().getStringWidth(caption) + kHandlePadding,
                                       LookAndFeel_ZOR::getTextFont14().getStringWidth(caption) + arrowsWidth));
}
} // namespace

ZOR_XYParamControl::ZOR_XYParamControl(ZOR_EditorInterface& editor, const juce::String& caption, Param vertical,
                                       std::optional<Param> horizontal, Help tip)
    : Component(caption),
      HoverHelp(*this, &editor, tip),
      handleWidth(measureHandle(caption, horizontal.has_value())),
      yParameter(editor.getParameterManager(), vertical, [this](auto) { repaint(); })
{
    if (horizontal)
        xParameter.emplace(editor.getParameterManager(), *horizontal, [this](auto) { repaint(); });
}

juce::Rectangle<float> ZOR_XYParamControl::getTravel() const
{
    return getLocalBounds().toFloat().reduced(handleWidth / 2.0f, kVerticalMargin);
}

juce::Rectangle<float> ZOR_XYParamControl::getHandleBounds() const
{
    // Values grow upwards while y grows downwards, hence the 1 - y. In a travel 100 high, 0.75
    // lies 25 below its top. Without a second parameter the handle stays in the middle.
    const auto centre =
        getTravel().getRelativePoint(xParameter ? xParameter->getValue() : 0.5f, 1.0f - yParameter.getValue());
    return juce::Rectangle(handleWidth, kHandleHeight).withCentre(centre);
}

void ZOR_XYParamControl::setHover(bool isOverHandle)
{
    if (std::exchange(handleHover, isOverHandle) == isOverHandle)
        return;
    using Cursor = juce::MouseCursor;
    const auto dragCursor = xParameter ? Cursor::UpDownLeftRightResizeCursor : Cursor::UpDownResizeCursor;
    setMouseCursor(isOverHandle ? dragCursor : Cursor::ParentCursor);
    repaint();
}

void ZOR_XYParamControl::mouseDrag(const juce::MouseEvent& event)
{
    // The press decided this: JUCE sends no mouseMove during a drag, so a fast pointer that leaves
    // the handle keeps hold of it.
    if (!handleHover)
        return;
    const auto travel = getTravel();
    const auto offset = travel.getConstrainedPoint(event.position) - travel.getPosition();
    yParameter.setValue(1.0f - offset.y / travel.getHeight());
    if (xParameter)
        xParameter->setValue(offset.x / travel.getWidth());
}

void ZOR_XYParamControl::paint(juce::Graphics& g)
{
    const auto handle = getHandleBounds().toType<int>();
    auto below = getLocalBounds().withTop(handle.getCentreY());

    // The gradient spans the whole pad, so a given height keeps its tint while the handle moves.
    g.setGradientFill(juce::ColourGradient::vertical(kColourVMoxViolet.withAlpha(0.3f),
                                                     kColourVMoxViolet.withAlpha(0.0f), getLocalBounds()));
    g.fillRect(below);
    g.setColour(kColourVMoxViolet);
    zor::fillLine(g, below.removeFromTop(1));

    g.setColour(kColourHandle);
    g.fillRoundedRectangle(handle.toFloat(), kHandleHeight / 2.0f);
    g.setColour(kColourVMoxViolet);
    g.drawRoundedRectangle(handle.toFloat(), kHandleHeight / 2.0f, 0.75f);
    zor::drawCaption(g, getName(), handle, juce::Colours::white, juce::Justification::centred);

    auto ends = handle.reduced(kArrowMargin).toFloat();
    const auto arrowColour = kColourVMoxViolet.brighter(handleHover ? 0.4f : 0.0f);
    verticalArrows.drawWithin(g, ends.removeFromRight(kArrowSize), arrowColour);
    if (xParameter)
        horizontalArrows.drawWithin(g, ends.removeFromLeft(kArrowSize), arrowColour);

    // At its highest the handle's top is at 2, and a label 17 above it would start at -15, outside
    // the pad; there it goes to 18 instead.
    const bool isNearTop = handle.getCentreY() < 20;
    zor::drawCaption(g, juce::String(yParameter.getRealValue(), 1) + " dB",
                     {4, handle.getY() + (isNearTop ? 16 : -17), 44, 20}, juce::Colours::white,
                     juce::Justification::left, LookAndFeel_ZOR::getTextFont12());
}
