#pragma once

#include "params/ParameterBinding.h"
#include "ui/controls/LiveDisplay.h"

class ZOR_VMoxOscillator;

/** The fundamental and the three overtones of the note that the v-mox oscillator plays, as bars on a logarithmic
    axis from 30 Hz to 260 Hz. */
class ZOR_MoxVDisplay : public juce::Component, private zor::LiveDisplay
{
public:
    explicit ZOR_MoxVDisplay(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
    bool refresh() override;

    const ZOR_VMoxOscillator& oscillator;
    int pitchClass;
    zor::ParameterBinding subLevel;
    zor::ParameterBinding overtones;
    zor::ParameterBinding intensity;
};
