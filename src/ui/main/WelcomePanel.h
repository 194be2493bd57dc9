#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/controls/Overlay.h"
#include "ui/controls/buttons/ImageButtons.h"
#include "ui/controls/buttons/TextButtons.h"

/** The overlay behind the logo: a picture, links, credits and the version. A click outside its box closes it. */
class TSWelcomePanel : public zor::Overlay, public juce::ActionBroadcaster
{
public:
    explicit TSWelcomePanel(ZOR_EditorInterface&);

private:
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;

    ZOR_LogoButton logoButton;
    ZOR_ImageButton makerLogo;
    juce::OwnedArray<ZOR_TextButton> linkButtons;
    ZOR_ImageTextButton packsButton{"quarvo packs", kColourAccentYellow, juce::Colours::black};
    zor::Icon artwork{ArtworkData::welcome_svg};
};
