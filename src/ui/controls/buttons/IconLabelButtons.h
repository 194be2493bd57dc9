#pragma once

#include "ui/controls/HoverHelp.h"
#include "ui/controls/Icon.h"

/** One of the oscillator's waves: its shape and its name, coloured while it is the chosen one. */
class ZOR_WaveTypeButton : public juce::Button, public zor::HoverHelp
{
public:
    ZOR_WaveTypeButton(ZOR_EditorInterface& editor, const juce::String& name, juce::Colour onColour, zor::Icon shape);

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;

    juce::Colour colour;
    zor::Icon icon;
};

/** A tab of the sound panel, underlined while its page is shown. It fires on the press. */
class ZOR_PanelButton : public juce::Button
{
public:
    ZOR_PanelButton(const juce::String& name, juce::Colour tint, zor::Icon image);

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;

    juce::Colour colour;
    zor::Icon icon;
};
