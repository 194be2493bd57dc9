/*
 * Draws a parameter's value and unit as text and lets the slider base class handle dragging. The
 * layout selects the drag distance, fonts and offsets. The parent draws the arrows, so mouse
 * events here trigger a repaint there, and the parent then calls getArrowColour().
 */
#include "ui/controls/bound/NumberValue.h"

#include "ui/controls/Text.h"

namespace
{
const juce::Colour kColourArrowsHovered{0xff7d7d7d};
const juce::Colour kColourArrowsPressed{0xff909090};
constexpr int kBoxArrowsWidth = 15;

// Pixels for a drag across the whole range, so a larger number makes for finer control.
int getDragPixels(NumberLayout layout)
{
    return layout == NumberLayout::boxed ? 70 : layout == NumberLayout::medium ? 120 : 150;
}

struct Typesetting
{
    juce::Font valueFont;
    juce::Font unitFont;
    int top;
    int unitGap;
};

Typesetting getTypesetting(NumberLayout layout)
{
    using Look = LookAndFeel_ZOR;
    if (layout == NumberLayout::large)
        return {Look::getDisplayFont34(), Look::getTextFont14(), 0, 4};
    if (layout == NumberLayout::medium)
        return {Look::getDisplayFont20(), Look::getTextFont12(), 1, 2};
    // For the small layout; paint() deals with the boxed one before it asks for a typesetting.
    return {Look::getTextFont14(), Look::getTextFont12(), -1, 2};
}
} // namespace

ZOR_NumberDisplaySliderValue::ZOR_NumberDisplaySliderValue(ZOR_EditorInterface& editor, Param index,
                                                           juce::Colour colour, NumberLayout look, Help tip)
    : BoundSlider(editor, index, LinearVertical, tip), valueColour(colour), layout(look)
{
    setMouseDragSensitivity(getDragPixels(layout));
    useVerticalDragCursors();
}

juce::Colour ZOR_NumberDisplaySliderValue::getArrowColour() const
{
    // The press is tested first because the hover test is also true during a press.
    return fadedOut(isMouseButtonDown()       ? kColourArrowsPressed
                    : isMouseOverOrDragging() ? kColourArrowsHovered
                                              : kColourOutline);
}

void ZOR_NumberDisplaySliderValue::mouseDown(const juce::MouseEvent& event)
{
    BoundSlider::mouseDown(event);
    repaintHost();
}

void ZOR_NumberDisplaySliderValue::mouseUp(const juce::MouseEvent& event)
{
    BoundSlider::mouseUp(event);
    repaintHost();
}

void ZOR_NumberDisplaySliderValue::repaintHost()
{
    // There is no parent until the control has been added to one.
    if (auto* host = getParentComponent())
        host->repaint();
}

void ZOR_NumberDisplaySliderValue::paint(juce::Graphics& g)
{
    const auto [value, unit] = getParameter().getValueText();
    if (layout == NumberLayout::boxed)
    {
        zor::drawCaption(g, value + unit, getLocalBounds().withTrimmedRight(kBoxArrowsWidth), faded(valueColour),
                         juce::Justification::centredRight);
        return;
    }

    const auto [valueFont, unitFont, top, unitGap] = getTypesetting(layout);
    // Text is placed by its baseline. Value and unit share the one from the value's font, so the
    // smaller unit stands level with the digits.
    const int baseline = top + juce::roundToInt(valueFont.getAscent());
    g.setColour(faded(valueColour));
    g.setFont(valueFont);
    g.drawSingleLineText(value, 0, baseline);

    // The unit moves in steps of three pixels, so that it stands still while most digits change.
    g.setFont(unitFont);
    // Rounds to the nearest multiple of three: widths of 29, 30 and 31 all give 30, and 32 gives
    // 33.
    g.drawSingleLineText(unit, 3 * ((valueFont.getStringWidth(value) + 1) / 3) + unitGap, baseline);
}
