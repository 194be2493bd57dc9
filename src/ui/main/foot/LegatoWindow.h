#pragma once

#include "ui/controls/bound/ChoiceControls.h"
#include "ui/controls/bound/ImageParameterButton.h"
#include "ui/controls/bound/NumberBoxes.h"
#include "ui/controls/bound/ParameterSlider.h"
#include "ui/main/foot/LegatoCurve.h"

/** The glide pop-up: tuning, the glide's curve and time, legato, the bend range and, without a host, the tempo. */
class ZOR_LegatoWindow : public juce::Component
{
public:
    explicit ZOR_LegatoWindow(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;

    ZOR_ParameterSlider tuningSlider;
    ZOR_NumberDisplaySlider curveBox;
    ZOR_LegatoCurve curveDisplay;
    juce::Label timeLabel{"time", "time"};
    ZOR_FadingParameterComboBox timeList;
    ZOR_ImageParameterButton legatoButton;
    ZOR_NumberDisplaySliderGlobalVal bendBox;
    ZOR_NumberDisplaySlider bpmBox;
};
