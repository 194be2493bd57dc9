#pragma once

#include "ui/controls/Icon.h"
#include "ui/controls/LookAndFeel.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace zor
{
/** The framework's device selector on a panel of our colour. The selector sets its own height from the devices that
    it finds, and the dialog grows with it.

    A list or a button that may restart the device calls `beforeChange` first, on the message thread: the framework
    tells its own listeners before it applies the choice, and stops the device without a word of warning. */
class DeviceSettings : public juce::Component, private juce::ComboBox::Listener, private juce::Button::Listener
{
public:
    DeviceSettings(juce::AudioDeviceManager& devices, int numInputs, int numOutputs,
                   std::function<void()> beforeChange);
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

    /** The selector makes its controls anew when the device changes, so they are looked for again before each use. */
    void mouseDown(const juce::MouseEvent&) override { listenToControls(); }
    void listenToControls();
    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button*) override { beforeChange(); }

    const std::function<void()> beforeChange;

    Look look;
    juce::AudioDeviceSelectorComponent selector;
};
} // namespace zor
