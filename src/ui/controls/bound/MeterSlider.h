#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "ui/controls/LiveDisplay.h"
#include "ui/controls/bound/BoundSlider.h"

/** An upright fader of the mixer with its channel's level on the same scale, grey while the channel is off. */
class ZOR_ParameterMeterSlider : public zor::BoundSlider, public zor::LiveDisplay
{
public:
    struct Channel
    {
        Param level;
        Param onSwitch;
        DisplayValue meter;
        juce::Colour colour;
    };

    ZOR_ParameterMeterSlider(ZOR_EditorInterface& editor, const Channel& channel, Help tip = Help::none);

private:
    void paint(juce::Graphics& g) override;
    bool refresh() override;
    juce::String getBubbleTitle() const override { return "level"; }

    const ZOR_LevelManagerInterface& engine;
    const DisplayValue valueId;
    const juce::Colour colour;
    int meterHeight = 0;
    zor::ParameterBinding channelOn;
};
