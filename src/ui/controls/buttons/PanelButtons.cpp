/*
 * Lines up three tabs as a radio group and reports presses by tab number; none is on until a press
 * or the owner switches it on.
 */
#include "ui/controls/buttons/PanelButtons.h"

#include "ui/controls/Lines.h"
#include "ui/controls/Palette.h"

ZOR_PanelButtons::ZOR_PanelButtons()
    : tabs{{{"synth", kColourSynthGreen, zor::Icon(ArtworkData::synth_svg)},
            {"sampler", kColourSamplerOrange, zor::Icon(ArtworkData::sampler_svg)},
            {juce::String::fromUTF8("v-mox™"), kColourVMoxViolet, zor::Icon(ArtworkData::vmox_svg)}}}
{
    constexpr int radioGroupId = 1;
    int x = 0;
    for (size_t index = 0; index < tabs.size(); ++index)
    {
        auto& tab = tabs[index];
        tab.setRadioGroupId(radioGroupId);
        tab.setTopLeftPosition(x, 0);
        tab.onClick = [this, index]
        {
            // The tab that a press switches off gets a click too, with its state already off, and
            // is skipped here.
            if (tabs[index].getToggleState() && onSelect)
                onSelect(index);
        };
        addAndMakeVisible(tab);
        x = tab.getRight();
    }
    setSize(x, tabs.front().getHeight());
}

void ZOR_PanelButtons::paint(juce::Graphics& g)
{
    g.setColour(kColourLine);
    for (const auto& tab : tabs)
        zor::fillLine(g, tab.getBounds().withWidth(1));
}
