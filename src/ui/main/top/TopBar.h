#pragma once

#include "ui/controls/buttons/PresetNameButton.h"
#include "ui/controls/buttons/TextButtons.h"
#include "ui/main/top/FileRenderControl.h"

/** The strip across the top: logo, preset name, options menu, "Save", "New" and the record strip. It shows no
    overlay itself, but sends the main window's commands. */
class TSTopBar : public juce::Component, public juce::ActionBroadcaster, private ZOR_MessageListener
{
public:
    static inline const juce::Rectangle<int> kLogoBounds{42, 21, 98, 24};
    static inline const juce::Rectangle<int> kMakerLogoBounds{862, 24, 58, 21};
    static inline const juce::Colour kColourMakerLogo{0xffdddddd};

    explicit TSTopBar(ZOR_EditorInterface& owner);

    /** Each entry carries its own action. */
    juce::PopupMenu buildOptionsMenu();

private:
    void paint(juce::Graphics& g) override { g.fillAll(kColourBackground); }
    void messageReceived(const ZOR_Message& message) override;

    void add(juce::Button& button, juce::Rectangle<int> bounds, std::function<void()> onClick);
    void menuClicked();
    void newClicked();
    void showPresetName();

    ZOR_EditorInterface& editor;
    ZOR_LogoButton logoButton;
    ZOR_PresetNameButton presetNameButton{"Preset Browser Button", editor};
    ZOR_ImageButton webButton{zor::Icon(ArtworkData::maker_logo_svg), "Logo Button", kColourMakerLogo, false};
    ZOR_TextButton saveButton{"Save", 14};
    ZOR_TextButton newButton{"New", 14};
    ZOR_ImageButton menuButton{zor::Icon(ArtworkData::menu_svg), "Menu", kColourTextDim, false};
    TSFileRenderControl recordStrip{editor};
    MessageSubscription presetMessages;
};
