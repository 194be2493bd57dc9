/*
 * Adds a side-chain button and a gain display to the controls that every effect panel gets from
 * its base class.
 */
#pragma once

#include "ui/controls/bound/ImageParameterButton.h"
#include "ui/main/displays/CompressorVisualizer.h"
#include "ui/main/panels/EffectPanel.h"

/** The compressor's section of the window. */
class ZOR_CompressorPanel : public zor::EffectPanel
{
public:
    explicit ZOR_CompressorPanel(ZOR_EditorInterface& editor);

private:
    ZOR_ImageParameterButton sidechainButton;
    ZOR_CompressorVisualizer gainDisplay;
};
