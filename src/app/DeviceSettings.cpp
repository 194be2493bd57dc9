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

/** The selector's one button that restarts the device. */
constexpr auto kResetDeviceButton = "Reset Device";

/** What a list showed when it last told of a change. */
const juce::Identifier kShownChoice{"shownChoice"};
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

DeviceSettings::DeviceSettings(juce::AudioDeviceManager& devices, int numInputs, int numOutputs,
                               BeforeChange beforeDeviceChange)
    : beforeChange(std::move(beforeDeviceChange)),
      selector(devices, numInputs, numInputs, numOutputs, numOutputs, kShowMidiInputs, kShowMidiOutput,
               kShowStereoPairs, kHideAdvancedOptions)
{
    setOpaque(true);
    setSize(kWidth, kLeastHeight);
    addAndMakeVisible(selector);
    selector.setBounds(getLocalBounds());
    setLookAndFeel(&look);
    addMouseListener(this, true);
    listenToControls();
}

void DeviceSettings::childBoundsChanged(juce::Component*)
{
    setSize(kWidth, std::max(kLeastHeight, selector.getBottom()));
    listenToControls();
}

void DeviceSettings::comboBoxChanged(juce::ComboBox* box)
{
    // Once the device has changed, the selector sets its lists to what it has, and each tells of that too.
    auto& shown = box->getProperties();
    if (shown[kShownChoice].toString() == box->getText())
        return;

    shown.set(kShownChoice, box->getText());
    holdBack(*box, &juce::ComboBox::onChange);
}

template <typename Control>
void DeviceSettings::holdBack(Control& control, std::function<void()> Control::*action)
{
    // One that is held back already will act on the latest choice.
    auto frameworkAction = std::exchange(control.*action, nullptr);
    if (!frameworkAction)
        return;

    // A control that the selector has made anew meanwhile, or that went with the dialog, takes its choice with it.
    beforeChange(
        [safeControl = juce::Component::SafePointer<Control>(&control), action,
         frameworkAction = std::move(frameworkAction)]
        {
            if (auto* const stillThere = safeControl.getComponent())
            {
                stillThere->*action = frameworkAction;
                frameworkAction();
            }
        });
}

void DeviceSettings::listenToControls()
{
    std::vector<juce::Component*> pending{&selector};
    while (!pending.empty())
    {
        auto* const component = pending.back();
        pending.pop_back();
        if (auto* const box = dynamic_cast<juce::ComboBox*>(component))
        {
            box->addListener(this);
            if (!box->getProperties().contains(kShownChoice))
                box->getProperties().set(kShownChoice, box->getText());
        }
        else if (auto* const button = dynamic_cast<juce::Button*>(component);
                 button != nullptr && button->getName() == kResetDeviceButton)
            button->addListener(this);

        const auto& children = component->getChildren();
        pending.insert(pending.end(), children.begin(), children.end());
    }
}
} // namespace zor
