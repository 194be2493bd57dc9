/*
 * Declares the strip that holds the filter and the mixer, with the list's look kept beside the
 * list that uses it.
 */
#pragma once

#include "ui/controls/bound/ChoiceControls.h"
#include "ui/controls/bound/ImageParameterButton.h"
#include "ui/controls/bound/MeterSlider.h"
#include "ui/controls/bound/NumberBoxes.h"
#include "ui/main/displays/FilterResponse.h"

/** The strip under every sound page: the analogue filter and the mixer of the three sources. */
class ZOR_SoundLowerPanel : public juce::Component
{
public:
    explicit ZOR_SoundLowerPanel(ZOR_EditorInterface& editor);
    /* Takes the look off the list before the members are destroyed, as a look must not go while a
       component still uses it. */
    ~ZOR_SoundLowerPanel() override { typeList.setLookAndFeel(nullptr); }

private:
    void paint(juce::Graphics& g) override;
    void addMixer(ZOR_EditorInterface& editor);

    /* Declared before the list, and so destroyed after it. */
    ZOR_FilterTypePopLnf typeListLook;
    ZOR_ParameterComboBox typeList;
    ZOR_BoxDisplaySlider cutoffBox;
    ZOR_BoxDisplaySlider resonanceBox;
    ZOR_ImageParameterButton trackButton;
    ZOR_FilterResponseContainer response;
    ZOR_BoxDisplaySlider synthAmountBox;
    ZOR_BoxDisplaySlider samplerAmountBox;
    /* Filled by addMixer() in the order of its table, so the same index in both arrays means the
       same source. */
    juce::OwnedArray<ZOR_ParameterMeterSlider> faders;
    juce::OwnedArray<ZOR_ImageParameterButton> muteButtons;
};
