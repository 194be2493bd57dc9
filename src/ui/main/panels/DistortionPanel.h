#pragma once

#include "ui/controls/bound/ChoiceControls.h"
#include "ui/main/displays/DistortVisual.h"
#include "ui/main/panels/EffectPanel.h"

/** The distortion's section of the window. The caption over the crunch slider says what it does to the chosen type. */
class ZOR_DistortionPanel : public zor::EffectPanel
{
public:
    explicit ZOR_DistortionPanel(ZOR_EditorInterface& editor);

private:
    ZOR_DistortVisual ringDisplay;
    ZOR_FadingParameterComboBox typeList;
    ZOR_NumberDisplaySlider lowCutBox;
    ZOR_NumberDisplaySlider highCutBox;
    zor::ParameterBinding typeParameter;
};
