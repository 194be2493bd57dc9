#pragma once

#include "ui/main/PackProgressBox.h"
#include "ui/main/PanelStack.h"
#include "ui/main/foot/FootRow.h"
#include "ui/main/panels/CompressorPanel.h"
#include "ui/main/panels/DistortionPanel.h"
#include "ui/main/panels/MeteringPanel.h"
#include "ui/main/panels/SoundPanel.h"
#include "ui/main/top/TopBar.h"

/** The face of the instrument: it places every section, and shows the overlays that they ask for. It is laid out
    once, in design pixels; the editor zooms it as a whole. */
class TSMainWindow : public juce::Component, public juce::ActionListener
{
public:
    explicit TSMainWindow(ZOR_EditorInterface& owner);

    void showHelpText(const juce::String& text, bool fadeIn) { footRow.showHelpText(text, fadeIn); }
    void hideHelpText() { footRow.hideHelpText(); }

    /** Takes the commands of ui/controls/Commands.h. */
    void actionListenerCallback(const juce::String& command) override;

private:
    void paint(juce::Graphics& g) override { g.fillAll(kColourBackground); }
    void mouseEnter(const juce::MouseEvent&) override { editor.hideHelp(); }
    void mouseExit(const juce::MouseEvent&) override { editor.hideHelp(); }

    template <typename Panel>
    void show(zor::PanelStack::Kind kind, int y = 0);

    template <typename Dialog>
    void showDialog();

    ZOR_EditorInterface& editor;
    juce::TooltipWindow tooltipWindow;
    TSTopBar topBar{editor};
    ZOR_MeteringPanel meteringPanel{editor};
    ZOR_CompressorPanel compressorPanel{editor};
    ZOR_SoundPanel soundPanel{editor};
    ZOR_DistortionPanel distortionPanel{editor};
    zor::FootRow footRow{editor, *this};
    zor::PanelStack panelStack{*this, editor};
    ZOR_PackProgressBox packProgress{editor};
};
