#pragma once

#include "interfaces/EditorInterface.h"
#include "params/ParameterBinding.h"
#include "ui/controls/FadingComponent.h"

#include <vector>

/** Dims a set of controls while a module's on/off parameter is off. A change is faded; the first state is not. */
class ZOR_ParameterModule : private juce::Timer
{
public:
    ZOR_ParameterModule(ZOR_EditorInterface& editor, Param onSwitch);

    /** The component takes the present dimming at once. */
    void addFadingComponent(ZOR_FadingComponent& component);

private:
    void timerCallback() override;
    int getTargetStep() const;
    float getFade() const;

    std::vector<ZOR_FadingComponent*> fadingComponents;
    zor::ParameterBinding bypassParameter;
    int step = getTargetStep();
};
