#pragma once

#include "ui/controls/Icon.h"
#include "ui/controls/LookAndFeel.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace zor
{
/** The framework's device selector on a panel of our colour. The selector sets its own height from the devices that
    it finds, and the dialog grows with it.

    A list or a button that may restart the device hands the framework's action for it to `beforeChange`, on the message
    thread, to be done once the sound has faded: the framework tells its listeners before it acts, and would stop the
    device at once, without a word of warning. */
class DeviceSettings : public juce::Component, private juce::ComboBox::Listener, private juce::Button::Listener
{
public:
    using BeforeChange = std::function<void(std::function<void()> change)>;

    DeviceSettings(juce::AudioDeviceManager& devices, int numInputs, int numOutputs, BeforeChange beforeChange);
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
    void buttonClicked(juce::Button* button) override { holdBack(*button, &juce::Button::onClick); }

    /** Takes the framework's action from the control until `beforeChange` does it. */
    template <typename Control>
    void holdBack(Control& control, std::function<void()> Control::*action);

    const BeforeChange beforeChange;

    Look look;
    juce::AudioDeviceSelectorComponent selector;
};
} // namespace zor
