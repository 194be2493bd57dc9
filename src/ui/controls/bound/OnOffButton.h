#pragma once

#include "interfaces/EditorInterface.h"
#include "params/ParameterBinding.h"

/** The power symbol that switches a module on and off. */
class ZOR_OnOffButton : public juce::Button
{
public:
    ZOR_OnOffButton(ZOR_EditorInterface& editor, Param index);

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;
    void clicked() override { binding.setValue(getToggleState() ? 1.0f : 0.0f); }

    zor::ParameterBinding binding;
};
