#pragma once

#include "ui/controls/bound/LimiterSlider.h"
#include "ui/controls/bound/StereoWidthControl.h"
#include "ui/main/displays/MeterValueDisplay.h"
#include "ui/main/displays/SpectrumComponent.h"

/** The master section: the spectrum, the level readout, the output with its limiter, and the stereo width. */
class ZOR_MeteringPanel : public juce::Component
{
public:
    explicit ZOR_MeteringPanel(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;

    ZOR_MeterValueDisplay readout;
    ZOR_SpectrumComponent spectrum;
    ZOR_ParameterLimiterSlider limiter;
    ZOR_StereoWidthParamControl stereoWidth;
};
