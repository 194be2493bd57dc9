#pragma once

#include "ui/controls/Icon.h"

#include <optional>

/** One chip of the tag cloud: a bank's name, or a star for the favourites. Its button text is the tag. */
class ZOR_TagButton : public juce::ToggleButton
{
public:
    static constexpr int kHeight = 20;

    explicit ZOR_TagButton(const juce::String& tag);

    std::function<void()> onToggle;
    std::function<void()> onMenuClick; ///< a right click or a control-click, which leaves the chip as it is

private:
    void clicked(const juce::ModifierKeys& modifiers) override;
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;
    int getPreferredWidth() const;

    std::optional<zor::Icon> icon;
};
