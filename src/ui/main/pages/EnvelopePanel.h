#pragma once

#include "ui/controls/bound/EnvelopeEditor.h"
#include "ui/controls/bound/NumberBoxes.h"

/** One envelope of the synth page: its curve, and under it a number box for each of its parameters. */
class ZOR_EnvelopePanel : public juce::Component
{
public:
    ZOR_EnvelopePanel(ZOR_EditorInterface& editor, const ZOR_ParameterADSR::Envelope& envelope, Param amount);

    /** One that is not active shows only a faint curve, and lets the pointer through to the one that is. */
    void setActive(bool isActive);

private:
    ZOR_ParameterADSR adsrEditor;
    std::array<ZOR_NumberDisplaySlider, 5> boxes;
};
