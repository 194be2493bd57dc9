/*
 * Fills and places a speech bubble beside the control whose value it shows. show() puts it into a
 * parent, then sets the title and the text; setText() moves the bubble, and JUCE's setPosition()
 * asks getContentSize() for the size on the way. Being in a parent is what counts as shown, so
 * hide() just leaves the parent, and later texts are dropped until the next show().
 */
#include "ui/controls/bound/ValueBubble.h"

#include "ui/controls/Text.h"

namespace
{
constexpr int kHeight = 45;
constexpr int kPadding = 30;
constexpr int kLeftMargin = 8;
constexpr int kRightMargin = 5;
constexpr int kUnitHeight = 20;
} // namespace

ZOR_PopupDisplayComponent::ZOR_PopupDisplayComponent(juce::Component& control, const juce::String& unitText,
                                                     int placement)
    : owner(control), unit(unitText)
{
    setAlwaysOnTop(true);
    setComponentEffect(nullptr); // the shadow cannot be seen here, and drawing through it blurs the text at most zooms
    setAllowedPlacement(placement);
}

void ZOR_PopupDisplayComponent::show(juce::Component* parent, const juce::String& newTitle, const juce::String& newText)
{
    if (parent == nullptr)
        return;
    // The parent has to come first, as setText() does nothing without one. The title precedes the
    // text because the size is measured from both during setText().
    parent->addAndMakeVisible(this);
    setTitle(newTitle);
    setText(newText);
}

void ZOR_PopupDisplayComponent::hide()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent(this);
}

void ZOR_PopupDisplayComponent::setText(const juce::String& newText)
{
    if (auto* parent = getParentComponent())
    {
        text = newText;
        setPosition(parent->getLocalArea(&owner, owner.getLocalBounds()) + targetOffset);
        repaint();
    }
}

void ZOR_PopupDisplayComponent::getContentSize(int& width, int& height)
{
    const auto font = LookAndFeel_ZOR::getValueFont20();
    const int unitWidth = LookAndFeel_ZOR::getTextFont12().getStringWidth(unit);
    // The unit shares the value's line, so a wide one needs its own room: 12 pixels still fit the
    // usual 30 (8 + 12 + 10), while 25 raise the padding to 43.
    const int valuePadding = std::max(kPadding, kLeftMargin + unitWidth + 2 * kRightMargin);
    const bool isEmpty = getTitle().isEmpty() || text.isEmpty();
    width =
        isEmpty ? 0 : std::max(font.getStringWidth(getTitle()) + kPadding, font.getStringWidth(text) + valuePadding);
    height = isEmpty ? 0 : kHeight;
}

void ZOR_PopupDisplayComponent::paintContent(juce::Graphics& g, int width, int height)
{
    auto area = juce::Rectangle(width, height).withTrimmedLeft(kLeftMargin).withTrimmedRight(kRightMargin);
    zor::drawCaption(g, getTitle().toLowerCase(), area.removeFromTop(height / 2), juce::Colours::white,
                     juce::Justification::left);
    zor::drawCaption(g, text.toLowerCase(), area, kColourAccentYellow, juce::Justification::left,
                     LookAndFeel_ZOR::getValueFont20());
    zor::drawCaption(g, unit, area.removeFromBottom(kUnitHeight), kColourAccentYellow, juce::Justification::right,
                     LookAndFeel_ZOR::getTextFont12());
}
