#pragma once

#include "ui/controls/buttons/PanelButtons.h"
#include "ui/main/pages/OscillatorPanel.h"
#include "ui/main/pages/SamplerPanel.h"
#include "ui/main/pages/SubPanel.h"
#include "ui/main/panels/SoundLowerPanel.h"

/** The left half of the window: a tab and a page for each of the three sources, over the filter and the mixer. It
    passes the commands of the sampler page on to its own listeners. */
class ZOR_SoundPanel : public juce::Component, public juce::ActionBroadcaster, private juce::ActionListener
{
public:
    explicit ZOR_SoundPanel(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
    void actionListenerCallback(const juce::String& command) override { sendActionMessage(command); }
    void selectPage(size_t selected);

    ZOR_EditorInterface& editor;
    ZOR_PanelButtons tabRow;
    ZOR_OscillatorPanel synthPage;
    ZOR_SamplerPanel samplerPage;
    ZOR_SubPanel vmoxPage;
    ZOR_SoundLowerPanel lowerPanel;
    const std::array<juce::Component*, 3> pages{&synthPage, &samplerPage, &vmoxPage}; ///< in the order of the tabs
};
