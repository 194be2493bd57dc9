/*
 * Draws two kinds of toggling button with an icon beside a name. Both set their own size and leave
 * the choice of a radio group to their owner. Their paintButton() methods share drawIconAndLabel()
 * and differ in how they show the state: one swaps the colour of the whole group, the other adds
 * an underline.
 */
#include "ui/controls/buttons/IconLabelButtons.h"

#include "ui/controls/Lines.h"
#include "ui/controls/LookAndFeel.h"

namespace
{
/** Centres an icon and the button's text in it, as one group. */
void drawIconAndLabel(juce::Graphics& g, const juce::Button& button, const zor::Icon& icon, juce::Colour colour)
{
    constexpr int gap = 6;
    const auto font = LookAndFeel_ZOR::getTextFont14();
    const int groupWidth = icon.getWidth() + gap + font.getStringWidth(button.getButtonText());
    // Half of the spare width goes to the left: in a button 90 wide, a 20-pixel icon and 34 pixels
    // of text make a group of 60, so the icon starts at 15 and the text at 41.
    const auto area = button.getLocalBounds().withTrimmedLeft((button.getWidth() - groupWidth) / 2);

    icon.drawAligned(g, area, juce::Justification::centredLeft, colour);
    g.setColour(colour);
    g.setFont(font);
    g.drawText(button.getButtonText(), area.withTrimmedLeft(icon.getWidth() + gap), juce::Justification::centredLeft);
}
} // namespace

ZOR_WaveTypeButton::ZOR_WaveTypeButton(ZOR_EditorInterface& editor, const juce::String& name, juce::Colour onColour,
                                       zor::Icon shape)
    : Button(name), HoverHelp(*this, &editor), colour(onColour), icon(std::move(shape))
{
    setSize(60, 20);
    setClickingTogglesState(true);
}

void ZOR_WaveTypeButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    drawIconAndLabel(g, *this, icon,
                     kGlowIcon.brighten(getToggleState() ? colour : kColourOutline, isHovered, isPressed));
}

ZOR_PanelButton::ZOR_PanelButton(const juce::String& name, juce::Colour tint, zor::Icon image)
    : Button(name), colour(tint), icon(std::move(image))
{
    setSize(90, 60);
    setClickingTogglesState(true);
    setTriggeredOnMouseDown(true);
}

void ZOR_PanelButton::paintButton(juce::Graphics& g, bool isHovered, bool)
{
    if (isHovered)
        g.fillAll(juce::Colours::white.withAlpha(juce::uint8{0x14}));
    drawIconAndLabel(g, *this, icon, colour);
    if (getToggleState())
    {
        g.setColour(colour);
        // ZOR_PanelButtons draws a divider in the tab's first column, and the inset leaves it
        // bare.
        zor::fillLine(g, getLocalBounds().removeFromBottom(1).reduced(1, 0));
    }
}
