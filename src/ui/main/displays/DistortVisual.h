#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "params/ParameterBinding.h"
#include "ui/controls/LiveDisplay.h"

/** A ring that swells with the distortion's output, and turns from yellow to orange as far as the crunch allows. */
class ZOR_DistortVisual : public juce::Component, private zor::LiveDisplay
{
public:
    explicit ZOR_DistortVisual(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
    bool refresh() override;
    float readSwell() const;

    const ZOR_LevelManagerInterface& engine;
    float swell = readSwell();
    zor::ParameterBinding crunch;
};
