#pragma once

#include "ui/controls/buttons/IconLabelButtons.h"

/** The row of tabs that switches the sound pages: synth, sampler and v-mox, numbered in that order. */
class ZOR_PanelButtons : public juce::Component
{
public:
    ZOR_PanelButtons();

    /** Called with a tab's number whenever it is pressed, also when it was on already. */
    std::function<void(size_t)> onSelect;

    std::array<ZOR_PanelButton, 3> tabs;

private:
    void paint(juce::Graphics& g) override;
};
