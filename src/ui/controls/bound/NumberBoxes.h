#pragma once

#include "params/Setting.h"
#include "ui/controls/Icon.h"
#include "ui/controls/bound/NumberValue.h"

/** A caption with arrows above a number that is dragged. It gives itself the size of its layout, or more
    width if the caption needs it. */
class ZOR_NumberDisplaySlider : public juce::Component, public ZOR_FadingComponent
{
public:
    ZOR_NumberDisplaySlider(ZOR_EditorInterface& editor, Param index, const juce::String& caption, juce::Colour colour,
                            NumberLayout layout, Help tip = Help::none);

    ZOR_NumberDisplaySliderValue value;

private:
    void paint(juce::Graphics& g) override;
    void resized() override;
    void fadeChanged() override;
    int getCaptionWidth() const;

    zor::Icon arrows{ArtworkData::stepper_arrows_svg};
};

/** A number box that keeps a setting equal to its parameter's normalised value. */
class ZOR_NumberDisplaySliderGlobalVal : public ZOR_NumberDisplaySlider
{
public:
    ZOR_NumberDisplaySliderGlobalVal(ZOR_EditorInterface& editor, Param index, const juce::String& caption,
                                     Setting setting, juce::Colour colour, NumberLayout layout);

private:
    zor::ParameterBinding mirror;
};

/** A number that is dragged, in an outlined box of 70 x 20. With an icon, it shows that and arrows as well. */
class ZOR_BoxDisplaySlider : public juce::Component, public ZOR_FadingComponent
{
public:
    ZOR_BoxDisplaySlider(ZOR_EditorInterface& editor, Param index, juce::Colour colour, std::optional<zor::Icon> image,
                         Help tip = Help::none);

    ZOR_NumberDisplaySliderValue value;

private:
    void paint(juce::Graphics& g) override;
    void resized() override { value.setBounds(getLocalBounds()); }
    void fadeChanged() override;

    const juce::Colour boxColour;
    const std::optional<zor::Icon> icon;
    zor::Icon arrows{ArtworkData::stepper_arrows_svg};
};
