/*
 * Draws one chip and sorts its clicks into toggles and menu requests. The size is fixed at
 * construction from the text or the icon. Both callbacks are called unchecked, so they must be set
 * before the first click.
 */
#include "ui/presets/TagButton.h"

#include "presets/Preset.h"
#include "ui/controls/LookAndFeel.h"
#include "ui/controls/MenuClick.h"

namespace
{
constexpr int kPadding = 15;
constexpr int kIconPadding = 10;
} // namespace

ZOR_TagButton::ZOR_TagButton(const juce::String& tag)
{
    if (tag == zor::kFavouritesTag)
        icon.emplace(ArtworkData::star_svg);

    setButtonText(tag);
    // `clicked` flips the state itself; automatic toggling would also flip it on a menu click.
    setClickingTogglesState(false);
    setWantsKeyboardFocus(false);
    // This needs the icon and the text to be set already. A text 40 wide gives a chip of 55.
    setSize(getPreferredWidth() + kPadding, kHeight);
}

int ZOR_TagButton::getPreferredWidth() const
{
    return icon ? icon->getWidth() + kIconPadding : LookAndFeel_ZOR::getTextFont14().getStringWidth(getButtonText());
}

void ZOR_TagButton::clicked(const juce::ModifierKeys& modifiers)
{
    if (zor::isMenuClick(modifiers))
        return onMenuClick();

    // The flip comes first because the callback's listener reads the new state.
    setToggleState(!getToggleState(), juce::dontSendNotification);
    onToggle();
}

void ZOR_TagButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    const bool isOn = getToggleState();
    g.setColour(kGlowFill.brighten(isOn ? kColourAccentYellow : kColourPanel, isHovered, isPressed));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), kCornerSize);

    const auto ink = kGlowFill.brighten(isOn ? juce::Colours::black : kColourTextDim, isHovered, isPressed);
    if (icon)
    {
        icon->drawWithin(g, getLocalBounds().reduced(4).translated(0, isPressed ? 1 : 0).toFloat(), ink);
        return;
    }

    // The text does not sink under a press that is meant for the menu.
    const bool sinks = isPressed && !zor::isMenuClick(juce::ModifierKeys::currentModifiers);
    g.setColour(ink);
    g.setFont(LookAndFeel_ZOR::getTextFont14());
    g.drawText(getButtonText(), getLocalBounds().translated(0, sinks ? 1 : 0), juce::Justification::centred, false);
}
