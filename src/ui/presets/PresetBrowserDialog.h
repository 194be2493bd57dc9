#pragma once

#include "bus/MessageBroadcaster.h"
#include "ui/controls/GradientMask.h"
#include "ui/controls/Overlay.h"
#include "ui/controls/buttons/ImageButtons.h"
#include "ui/controls/buttons/TextButtons.h"
#include "ui/presets/PresetListBox.h"
#include "ui/presets/PresetTagCloud.h"

/** The panel that drops down from the preset's name: the tag cloud over the preset list, kept in step with the preset
    manager. It sends "hide preset browser" when the user presses beside it. */
class ZOR_PresetBrowserDialog : public zor::Overlay,
                                public juce::ActionBroadcaster,
                                private juce::ActionListener,
                                private ZOR_MessageListener
{
public:
    /** Where it begins in the main window: the logo and the preset's name stay within reach. */
    static constexpr int kTop = 50;

    explicit ZOR_PresetBrowserDialog(ZOR_EditorInterface& editor);
    ~ZOR_PresetBrowserDialog() override;

private:
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void actionListenerCallback(const juce::String& action) override;
    void messageReceived(const ZOR_Message& message) override;

    void addButtons();
    void refresh();

    ZOR_PresetManager& presets;
    zor::PackDialogs packDialogs;

    ZOR_PresetTagCloud tagCloud;
    juce::Viewport tagViewport{"TOP"};
    ZOR_PresetListBox list;
    ZOR_GradientMask listFade{kColourPanel.withAlpha(0.0f), kColourPanel};
    ZOR_ImageTextButton morePacksButton{"More Quarvo packs", kColourLine, kColourTextDim};
    ZOR_ImageButton newBankButton{zor::Icon(ArtworkData::new_bank_svg), "Add Bank Button", kColourTextDim, false};
    ZOR_ImageButton importButton{zor::Icon(ArtworkData::import_pack_svg), "Export Bank Button", kColourTextDim, false};

    MessageSubscription presetMessages;
    MessageSubscription packMessages;
};
