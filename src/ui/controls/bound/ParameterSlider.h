#pragma once

#include "ui/controls/bound/BoundSlider.h"

/** A horizontal bar with a thumb. Dragging it by its own width covers the whole range. */
class ZOR_ParameterSlider : public zor::BoundSlider
{
public:
    /** Its value bubble appears to its left. */
    ZOR_ParameterSlider(ZOR_EditorInterface& editor, Param index, Help tip = Help::none);

    static constexpr float kThumbSize = 4.0f;

    juce::Colour barColour = kColourAccentYellow;
    bool bipolar = false; ///< the bar grows from the middle

private:
    void paint(juce::Graphics& g) override;
    void resized() override;
};
