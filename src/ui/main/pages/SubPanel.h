#pragma once

#include "ui/controls/bound/XYPad.h"
#include "ui/controls/buttons/ToggleSwitch.h"
#include "ui/main/displays/MoxVDisplay.h"
#include "ui/main/displays/MoxVKeyboard.h"
#include "ui/main/pages/SoundPage.h"

/** The v-mox page: the sub oscillator's partials with the two pads that set them, over the notes that it plays. */
class ZOR_SubPanel : public zor::SoundPage
{
public:
    explicit ZOR_SubPanel(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;

    ZOR_MoxVDisplay harmonicDisplay;
    ZOR_XYParamControl lowsPad;
    ZOR_XYParamControl harmonicsPad;
    ZOR_MoxVKeyboard keyboardStrip;
    ZOR_ToggleSwitch vmoxSwitch;
};
