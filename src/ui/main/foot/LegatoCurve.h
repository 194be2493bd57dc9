#pragma once

#include "interfaces/EditorInterface.h"
#include "params/ParameterBinding.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZOR_KeyboardFollow;

/** The shape of the glide, with a dot that travels along it while a glide runs. */
class ZOR_LegatoCurve : public juce::Component, private juce::Timer
{
public:
    explicit ZOR_LegatoCurve(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
    void timerCallback() override;

    float shapeAt(float time) const;
    juce::Point<float> pointAt(float time, float progress) const;

    const ZOR_KeyboardFollow& keyboardFollow;
    std::optional<juce::Point<float>> dot;
    zor::ParameterBinding curve;
};
