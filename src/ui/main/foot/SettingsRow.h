#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** One line of the settings window: a label, and a switch or a value. It keeps no state, but asks when it paints. */
class SettingsRow : public juce::Component
{
public:
    explicit SettingsRow(const juce::String& label);

    std::function<bool()> isOn;              ///< for a row with a switch
    std::function<juce::String()> valueText; ///< for any other
    std::function<bool()> isAvailable;       ///< when it says no, the row is faded and ignores clicks
    std::function<void()> onClick;

    /** Opens a menu of values under the row's value. */
    void showMenu(juce::PopupMenu menu);

private:
    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;

    bool takesClicks() const { return !isAvailable || isAvailable(); }
};
} // namespace zor
