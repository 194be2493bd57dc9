#pragma once

#include "ui/controls/Placement.h"
#include "ui/controls/bound/NumberBoxes.h"
#include "ui/controls/bound/OnOffButton.h"
#include "ui/controls/bound/ParameterKnob.h"
#include "ui/controls/bound/ParameterSlider.h"
#include "ui/main/panels/ParameterModule.h"

namespace zor
{
/** What the compressor and the distortion have in common: the frame, the power button, a knob, two sliders and a
    mix box for each source, all but the button dimmed while the effect is off. */
class EffectPanel : public juce::Component, public ZOR_FadingComponent
{
protected:
    struct Control
    {
        Param parameter;
        Help tip;
        const char* caption = "";
    };

    struct Description
    {
        const char* title;
        Param onSwitch;
        Control knob, upperSlider, lowerSlider, synthMix, samplerMix;
    };

    /** Where an effect puts the one control of its own under the sliders. */
    static constexpr int kOptionX = 100, kOptionY = 220, kOptionWidth = 70, kOptionHeight = 20;

    EffectPanel(ZOR_EditorInterface& editor, const Description& effect);

    template <typename FadingControl>
    void addControl(FadingControl& control, juce::Rectangle<int> bounds)
    {
        place(*this, control, bounds);
        module.addFadingComponent(control);
    }

    /** The display lies under the controls, and vanishes as they dim. */
    void setDisplay(juce::Component& component, juce::Rectangle<int> bounds);
    void setUpperCaption(const char* caption);

    ZOR_ParameterSlider upperSlider;

private:
    void paint(juce::Graphics& g) override;
    void fadeChanged() override;

    Description description;
    ZOR_OnOffButton onOffButton;
    ZOR_ParameterKnob knob;
    ZOR_ParameterSlider lowerSlider;
    ZOR_BoxDisplaySlider synthMixBox;
    ZOR_BoxDisplaySlider samplerMixBox;
    juce::Component* display = nullptr;
    ZOR_ParameterModule module;
};
} // namespace zor
