/*
 * Paints the combo boxes' frames and texts and sets the sizes of their drop-down lists. Each look
 * fills in menuStyle for the list, which the menu code of the base class reads, and overrides
 * drawComboBox for the frame and drawLabel for the text and arrow. The label lies over the box, so
 * the looks that follow the pointer make it ignore the mouse while they paint it.
 */
#include "ui/controls/looks/ComboBoxLooks.h"

#include "ui/controls/Text.h"

namespace
{
constexpr int kCompactItemHeight = 20;
constexpr int kCompactItemPadding = 40;
constexpr int kFilterIconWidth = 30;
} // namespace

ZOR_FadingComboboxLnf::ZOR_FadingComboboxLnf()
{
    menuStyle = {.itemHeight = kCompactItemHeight, .itemPadding = kCompactItemPadding};
}

void ZOR_BankComboboxLnf::drawComboBox(juce::Graphics& g, int, int, bool isPressed, int, int, int, int,
                                       juce::ComboBox& box)
{
    g.setColour(kGlowFrame.brighten(box.findColour(juce::ComboBox::outlineColourId), box.isMouseOver(true), isPressed));
    // Pulled in by half a pixel so that the one-pixel line falls wholly inside the bounds and is
    // not clipped at the edge.
    g.drawRoundedRectangle(box.getLocalBounds().toFloat().reduced(0.5f), kCornerSize, 1.0f);
}

void ZOR_BankComboboxLnf::drawLabel(juce::Graphics& g, juce::Label& label)
{
    label.setInterceptsMouseClicks(false, false); // so that the box itself sees the pointer
    auto area = label.getLocalBounds().withTrimmedRight(10);
    // Takes the arrow's width off the area, so that the text drawn below cannot run under it.
    arrowImage.drawAligned(g, area.removeFromRight(arrowImage.getWidth()), juce::Justification::centredRight,
                           kColourOutline);
    g.setFont(getLabelFont(label));
    g.setColour(label.findColour(juce::Label::textColourId));
    g.drawFittedText(label.getText(), label.getBorderSize().subtractedFrom(area), label.getJustificationType(), 1,
                     label.getMinimumHorizontalScale());
}

ZOR_FilterTypePopLnf::ZOR_FilterTypePopLnf()
{
    // The padding is added to the text's width when the menu is measured, so it grows with the
    // icon strip: 40 + 30 / 2 = 55 pixels.
    menuStyle = {.itemHeight = kCompactItemHeight,
                 .itemPadding = kCompactItemPadding + kFilterIconWidth / 2,
                 .iconStripWidth = kFilterIconWidth};
}

void ZOR_FilterTypePopLnf::addItemsTo(juce::ComboBox& box) const
{
    // Item IDs start at 1, because a combo box keeps 0 for "nothing selected": an empty box gets
    // 1, 2 and 3.
    for (const auto& [name, icon] : types)
        box.getRootMenu()->addItem(
            juce::PopupMenu::Item(name).setID(box.getNumItems() + 1).setImage(icon.createDrawable()));
}

void ZOR_FilterTypePopLnf::drawComboBox(juce::Graphics& g, int, int, bool isPressed, int, int, int, int,
                                        juce::ComboBox& box)
{
    g.setColour(kGlowFrame.brighten(kColourLine, box.isMouseOver(true), isPressed));
    g.drawRect(box.getLocalBounds());
}

void ZOR_FilterTypePopLnf::drawLabel(juce::Graphics& g, juce::Label& label)
{
    label.setInterceptsMouseClicks(false, false);
    const auto area = label.getLocalBounds().withTrimmedLeft(8).withTrimmedRight(5);
    // The label carries only text, so the icon is found by comparing names. A text that equals
    // none of them gets no icon.
    for (const auto& [name, icon] : types)
        if (label.getText() == name)
            icon.drawAligned(g, area, juce::Justification::centredLeft, kColourAccentYellow);
    arrowImage.drawAligned(g, area, juce::Justification::centredRight, kColourOutline);

    // withLeft() sets the left edge and keeps the right one, so the text starts at x = 30, not at
    // 8 + 30.
    zor::drawCaption(g, label.getText(), area.withLeft(kFilterIconWidth), kColourAccentYellow,
                     juce::Justification::centredLeft);
}

void ZOR_SampleComboboxLnF::drawLabel(juce::Graphics& g, juce::Label& label)
{
    const auto area = label.getLocalBounds();
    arrowImage.drawWithin(g, area.withWidth(2 * arrowImage.getWidth()).toFloat(), kColourSamplerOrange);
    zor::drawCaption(g, label.getText(), area.withTrimmedLeft(20), kColourSamplerOrange,
                     juce::Justification::centredLeft);
}
