/*
 * Puts a caption or an outlined box around a draggable number. The child `value` handles the mouse
 * and draws the digits, while the parent draws the arrows in the colour the child reports. A
 * parent's fade has to be handed on to the child, or the digits would keep their old strength.
 */
#include "ui/controls/bound/NumberBoxes.h"

#include "params/ModelManager.h"
#include "ui/controls/Text.h"

namespace
{
constexpr int kValueTop = 20;
constexpr int kCaptionHeight = 15;
constexpr int kArrowGap = 5;
} // namespace

ZOR_NumberDisplaySlider::ZOR_NumberDisplaySlider(ZOR_EditorInterface& editor, Param index, const juce::String& caption,
                                                 juce::Colour colour, NumberLayout layout, Help tip)
    : Component(caption), value(editor, index, colour, layout, tip)
{
    addAndMakeVisible(value);
    // Only the medium layout grows with its caption: 50 pixels of text and 8 of arrows give 50 + 5
    // + 8 = 63. The others stay at 70.
    if (layout == NumberLayout::medium)
        setSize(std::max(40, getCaptionWidth() + kArrowGap + arrows.getWidth()), 40);
    else
        setSize(70, layout == NumberLayout::large ? 50 : 35);
}

int ZOR_NumberDisplaySlider::getCaptionWidth() const
{
    // This width also places the arrows, so the font must be the one the caption is drawn in.
    return LookAndFeel_ZOR::getTextFont14().getStringWidth(getName());
}

void ZOR_NumberDisplaySlider::resized()
{
    value.setBounds(getLocalBounds().withTop(kValueTop));
}

void ZOR_NumberDisplaySlider::fadeChanged()
{
    value.setFade(getFade());
    repaint();
}

void ZOR_NumberDisplaySlider::paint(juce::Graphics& g)
{
    const int width = getCaptionWidth();
    zor::drawCaption(g, getName(), {width, kCaptionHeight}, faded(kColourText.withAlpha(0.9f)));
    arrows.drawAt(g, {width + kArrowGap, 1}, value.getArrowColour());
}

// The mirror works in one direction, from parameter to setting. Its callback holds the model
// manager by reference, so that must outlive this control.
ZOR_NumberDisplaySliderGlobalVal::ZOR_NumberDisplaySliderGlobalVal(ZOR_EditorInterface& editor, Param index,
                                                                   const juce::String& caption, Setting setting,
                                                                   juce::Colour colour, NumberLayout layout)
    : ZOR_NumberDisplaySlider(editor, index, caption, colour, layout),
      mirror(editor.getParameterManager(), index,
             [&settings = editor.getModelManager(), setting](auto latest)
             { settings.set(setting, static_cast<double>(latest.normalised)); })
{
}

ZOR_BoxDisplaySlider::ZOR_BoxDisplaySlider(ZOR_EditorInterface& editor, Param index, juce::Colour colour,
                                           std::optional<zor::Icon> image, Help tip)
    : value(editor, index, colour, NumberLayout::boxed, tip), boxColour(colour), icon(std::move(image))
{
    addAndMakeVisible(value);
    setSize(70, 20);
}

void ZOR_BoxDisplaySlider::fadeChanged()
{
    value.setFade(getFade());
    repaint();
}

void ZOR_BoxDisplaySlider::paint(juce::Graphics& g)
{
    // The child covers the whole box and receives the mouse, so the frame asks it for the hover
    // and press state.
    g.setColour(getFrameColour(value.isMouseOverOrDragging(), value.isMouseButtonDown()));
    g.drawRect(getLocalBounds());
    if (icon)
    {
        icon->drawAligned(g, getLocalBounds().withLeft(5), juce::Justification::centredLeft, fadedOut(boxColour));
        arrows.drawAt(g, {getWidth() - 10, 4}, value.getArrowColour());
    }
}
