#pragma once

#include "ui/controls/bound/BoundSlider.h"

/** The stereo width, drawn as a fan that closes as the parameter rises. */
class ZOR_StereoWidthParamControl : public zor::BoundSlider
{
public:
    explicit ZOR_StereoWidthParamControl(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
};
