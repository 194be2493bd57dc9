#pragma once

#include "params/ParameterBinding.h"
#include "ui/controls/FadingComponent.h"
#include "ui/controls/HoverHelp.h"
#include "ui/controls/bound/ValueBubble.h"

namespace zor
{
/** What every slider, knob and number box shares: it holds its parameter's normalised value, wraps each drag in a
    gesture, follows changes made elsewhere and returns to the default on a double-click. Subclasses only paint. */
class BoundSlider : public juce::Slider, public HoverHelp, public ZOR_FadingComponent
{
public:
    /** Every value that the user makes passes through this, if it is set, on its way to the parameter. */
    std::function<float(float)> valueFilter;

    /** From now on, shows the value while pressed, on one side of the control. */
    void setBubblePlacement(juce::BubbleComponent::BubblePlacement side);

protected:
    BoundSlider(ZOR_EditorInterface& editor, Param index, SliderStyle style, Help tip);

    virtual juce::String getBubbleTitle() const;
    virtual juce::String getBubbleText() const { return getParameter().getValueText().value; }

    const ZOR_Parameter& getParameter() const { return binding.parameter; }
    float getProportion() const { return static_cast<float>(getValue()); }
    juce::Colour getTrackColour() const;
    juce::Colour getBarColour(juce::Colour normal) const { return faded(normal, kColourGreyDark.darker(0.25f)); }
    juce::Colour getThumbColour() const { return faded(kColourCream, kColourGreyDark.withBrightness(0.3f)); }

    /** For a control that is dragged up and down without anything on it that follows the pointer. */
    void useVerticalDragCursors();

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void mouseDoubleClick(const juce::MouseEvent&) override { send(binding.parameter.getDefaultValue()); }
    void valueChanged() override { send(getProportion()); }
    void startedDragging() override { binding.beginGesture(); }
    void stoppedDragging() override;
    void fadeChanged() override { repaint(); }

    void send(float value) { binding.setValue(valueFilter ? valueFilter(value) : value); }
    void followParameter();

    ZOR_EditorInterface& editor;
    std::optional<ZOR_PopupDisplayComponent> bubble;
    bool hasDragCursors = false;
    ParameterBinding binding;
};
} // namespace zor
