#include "app/DeviceSettings.h"

namespace zor
{
namespace
{
constexpr int kWidth = 500;
constexpr int kLeastHeight = 300;
constexpr int kArrowWidth = 16;

constexpr bool kShowMidiInputs = true;
constexpr bool kShowMidiOutput = false;
constexpr bool kShowStereoPairs = true;
constexpr bool kHideAdvancedOptions = false;
} // namespace

DeviceSettings::Look::Look()
{
    setColour(juce::Label::textColourId, kColourOffHighlight);
    setColour(juce::ListBox::textColourId, kColourText);
}

void DeviceSettings::Look::drawComboBox(juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    g.setColour(kColourOutline);
    g.drawRoundedRectangle(box.getLocalBounds().toFloat().reduced(0.5f), kCornerSize, 1.0f);
    arrow.drawAligned(g, box.getLocalBounds().removeFromRight(kArrowWidth), juce::Justification::centredLeft,
                      kColourOffHighlight);
}

void DeviceSettings::Look::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(box.getLocalBounds().withTrimmedRight(kArrowWidth));
}

DeviceSettings::DeviceSettings(juce::AudioDeviceManager& devices, int numInputs, int numOutputs)
    : selector(devices, numInputs, numInputs, numOutputs, numOutputs, kShowMidiInputs, kShowMidiOutput,
               kShowStereoPairs, kHideAdvancedOptions)
{
    setOpaque(true);
    setSize(kWidth, kLeastHeight);
    addAndMakeVisible(selector);
    selector.setBounds(getLocalBounds());
    setLookAndFeel(&look);
}

void DeviceSettings::childBoundsChanged(juce::Component*)
{
    setSize(kWidth, std::max(kLeastHeight, selector.getBottom()));
}
} // namespace zor
