#pragma once

#include "ui/controls/bound/ChoiceControls.h"
#include "ui/controls/buttons/Button.h"
#include "ui/controls/buttons/IconLabelButtons.h"
#include "ui/main/displays/AudioScope.h"
#include "ui/main/pages/EnvelopePanel.h"
#include "ui/main/pages/SoundPage.h"

/** The synth page: three envelopes on one another, of which one is in front, and the oscillator with its scope. */
class ZOR_OscillatorPanel : public zor::SoundPage
{
public:
    explicit ZOR_OscillatorPanel(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
    void addEnvelopes();
    void addWaveButtons();
    void selectEnvelopePage(const juce::String& name);

    ZOR_EditorInterface& editor;
    juce::OwnedArray<ZOR_EnvelopePanel> envelopes;
    juce::OwnedArray<ZOR_Button> envelopeButtons; ///< each named like its envelope
    juce::OwnedArray<ZOR_WaveTypeButton> waveButtons;
    ZOR_ParameterGroupControl waveGroup;
    ZOR_AudioScope scope;
    ZOR_NumberDisplaySlider octaveBox;
    ZOR_NumberDisplaySlider tuneBox;
    zor::Icon waveIcon{ArtworkData::synth_svg};
};
