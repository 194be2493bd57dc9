#pragma once

#include "ui/controls/bound/BoundSlider.h"

enum class NumberLayout
{
    small,  ///< in the text face
    medium, ///< in the display face
    large,  ///< in the display face, as large as a heading
    boxed   ///< right-aligned, inside a ZOR_BoxDisplaySlider
};

/** A value and its unit as text, which is dragged up and down. Its parent is repainted whenever the pointer comes,
    goes or presses, to show that in its arrows. */
class ZOR_NumberDisplaySliderValue : public zor::BoundSlider
{
public:
    ZOR_NumberDisplaySliderValue(ZOR_EditorInterface& editor, Param index, juce::Colour colour, NumberLayout look,
                                 Help tip);

    /** Of the arrows that tell the user that this can be dragged. */
    juce::Colour getArrowColour() const;

private:
    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent&) override { repaintHost(); }
    void mouseExit(const juce::MouseEvent&) override { repaintHost(); }
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void repaintHost();

    const juce::Colour valueColour;
    const NumberLayout layout;
};
