/*
 * Draws a framed name and hosts two small arrow buttons in its right end. The arrows are child
 * components with their own clicks, so stepping to another preset does not click the field. They
 * act on the preset manager and leave the name alone; it is set through setText().
 */
#include "ui/controls/buttons/PresetNameButton.h"

#include "presets/PresetManager.h"
#include "ui/controls/LookAndFeel.h"

namespace
{
constexpr int kArrowsWidth = 27;
constexpr int kArrowShift = 2;
} // namespace

ZOR_PresetNameButton::ZOR_PresetNameButton(const juce::String& name, ZOR_EditorInterface& editor)
    : Button(name),
      previousButton(zor::Icon(ArtworkData::chevron_up_svg), "Previous preset", kColourTextDim, false),
      nextButton(zor::Icon(ArtworkData::chevron_down_svg), "Next preset", kColourTextDim, false)
{
    previousButton.offset.y = kArrowShift;
    previousButton.onClick = [&editor] { editor.getPresetManager().requestPreviousPreset(); };
    addAndMakeVisible(previousButton);

    nextButton.offset.y = -kArrowShift;
    nextButton.onClick = [&editor] { editor.getPresetManager().requestNextPreset(); };
    addAndMakeVisible(nextButton);
}

void ZOR_PresetNameButton::resized()
{
    auto arrows = getLocalBounds().removeFromRight(kArrowsWidth);
    // With an odd height the lower arrow gets the spare pixel: 31 splits into 15 and 16.
    previousButton.setBounds(arrows.removeFromTop(getHeight() / 2));
    nextButton.setBounds(arrows);
}

void ZOR_PresetNameButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    const auto area = getLocalBounds().toFloat();
    if (isHovered || isPressed)
    {
        g.setColour(kGlowFill.brighten(kColourBackground, isHovered, isPressed));
        g.fillRoundedRectangle(area, kCornerSize);
    }
    g.setColour(kColourLine);
    g.drawRoundedRectangle(area.reduced(0.5f), kCornerSize, 1.0f);

    g.setColour(kGlowText.brighten(kColourTextDim, isHovered, isPressed));
    g.setFont(LookAndFeel_ZOR::getTextFont14());
    // Both sides give up the width of the arrows, so the name stays centred in the whole field.
    g.drawText(getButtonText(), getLocalBounds().reduced(kArrowsWidth, 0), juce::Justification::centred);
}
