#pragma once

#include "ui/controls/bound/BoundSlider.h"

/** The rotary knob of the effect panels. Dragging up or to the right turns it up. */
class ZOR_ParameterKnob : public zor::BoundSlider
{
public:
    ZOR_ParameterKnob(ZOR_EditorInterface& editor, Param index, Help tip = Help::none);

private:
    void paint(juce::Graphics& g) override;
    juce::String getBubbleTitle() const override { return "Amount"; }
    juce::String getBubbleText() const override { return {getParameter().getRealValue(), 3}; }
};
