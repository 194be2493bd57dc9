#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "ui/controls/bound/NumberBoxes.h"
#include "ui/controls/bound/ParameterSlider.h"
#include "ui/controls/buttons/NoteSelectors.h"

/** The lower band of the sampler page: the sample's root note, with the detected pitch marked, and its tuning and
    tone. The engine may tell it of a new sample on any thread. */
class ZOR_TunerPanel : public juce::Component, private ZOR_MessageListener, private juce::AsyncUpdater
{
public:
    explicit ZOR_TunerPanel(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
    void messageReceived(const ZOR_Message& message) override;
    void handleAsyncUpdate() override { refreshTuner(); }
    void refreshTuner();

    ZOR_LevelManagerInterface& engine;
    ZOR_PitchSelectorComponent noteSelector;
    ZOR_OctaveSelectorComponent octaveSelector;
    ZOR_ParameterSlider fineTuneSlider;
    ZOR_NumberDisplaySlider impactBox;
    ZOR_NumberDisplaySlider delayBox;
    ZOR_NumberDisplaySlider loCutBox;
    ZOR_NumberDisplaySlider hiCutBox;
    MessageSubscription sampleChanges;
    MessageSubscription presetChanges;
};
