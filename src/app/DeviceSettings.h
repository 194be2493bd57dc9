#pragma once

#include "ui/controls/Icon.h"
#include "ui/controls/LookAndFeel.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace zor
{
/** The framework's device selector on a panel of our colour. The selector sets its own height from the devices that
    it finds, and the dialog grows with it. */
class DeviceSettings : public juce::Component
{
public:
    DeviceSettings(juce::AudioDeviceManager& devices, int numInputs, int numOutputs);
    ~DeviceSettings() override { setLookAndFeel(nullptr); }

private:
    /** Brighter than the instrument's own lists, and with arrows: here nothing else says what can be chosen. */
    struct Look : LookAndFeel_ZOR
    {
        Look();
        void drawComboBox(juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box) override;
        void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;

        Icon arrow{ArtworkData::combo_arrow_svg};
    };

    void paint(juce::Graphics& g) override { g.fillAll(kColourPanel); }
    void childBoundsChanged(juce::Component*) override;

    Look look;
    juce::AudioDeviceSelectorComponent selector;
};
} // namespace zor
