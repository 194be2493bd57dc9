// The pop-up menus and the menu bar of LookAndFeel_ZOR.

#include "ui/controls/Lines.h"
#include "ui/controls/LookAndFeel.h"

namespace
{
constexpr int kSeparatorWidth = 60;
constexpr int kSeparatorHeight = 10;
constexpr int kSideMargin = 5;
constexpr int kTextMargin = 3;
constexpr float kRowToFontHeight = 1.3f;
constexpr float kTickDotSize = 4.0f;

void drawItemIcon(juce::Graphics& g, const juce::Drawable& icon, juce::Rectangle<int> strip, bool isOnHighlight)
{
    // Works on a copy because replaceColour() alters the drawing, and the icon belongs to the menu
    // item. Only the white parts turn black on the highlight; other colours stay.
    const auto copy = icon.createCopy();
    if (isOnHighlight)
        copy->replaceColour(juce::Colours::white, juce::Colours::black);
    // onlyReduceInSize shrinks a large icon to fit the strip but leaves a small one at its own
    // size.
    copy->drawWithin(g, strip.toFloat(), juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                     1.0f);
}

void drawSubMenuArrow(juce::Graphics& g, juce::Rectangle<int>& row, float height)
{
    // Cuts the arrow's room from the caller's row, so that the text drawn afterwards stops short
    // of it. The width is cut to whole pixels: a height of 9.6 takes 9, and the arrow itself, 0.6
    // times its height, covers 5.8 of them.
    const auto x = static_cast<float>(row.removeFromRight(static_cast<int>(height)).getX());
    const auto y = static_cast<float>(row.getCentreY());
    juce::Path arrow;
    arrow.startNewSubPath(x, y - height / 2.0f);
    arrow.lineTo(x + 0.6f * height, y);
    arrow.lineTo(x, y + height / 2.0f);
    g.strokePath(arrow, juce::PathStrokeType(2.0f));
}

void drawTickDot(juce::Graphics& g, juce::Rectangle<int> strip)
{
    // The dot starts one dot's width into the strip, so it covers x + 4 to x + 8, and is centred
    // on the row's height.
    g.fillEllipse(static_cast<float>(strip.getX()) + kTickDotSize,
                  static_cast<float>(strip.getCentreY()) - kTickDotSize / 2.0f, kTickDotSize, kTickDotSize);
}
} // namespace

void LookAndFeel_ZOR::preparePopupMenuWindow(juce::Component& window)
{
    juce::Desktop::getInstance().getAnimator().fadeIn(&window, menuStyle.fadeInMs);
}

void LookAndFeel_ZOR::drawMenuSeparator(juce::Graphics& g, juce::Rectangle<int> area) const
{
    auto row = area.reduced(kSideMargin, 0);
    // Leaves half of the remaining height above the line: in a row 9 pixels high, 4 lie above it,
    // 1 is the line and 4 lie below.
    row.removeFromTop(juce::roundToInt(0.5f * static_cast<float>(row.getHeight()) - 0.5f));
    g.setColour(findColour(juce::PopupMenu::textColourId).withAlpha(juce::uint8{0x4c}));
    zor::fillLine(g, row.removeFromTop(1));
}

void LookAndFeel_ZOR::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                        bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                        const juce::String& text, const juce::String& shortcut,
                                        const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        drawMenuSeparator(g, area);
        return;
    }

    auto row = area.reduced(1);
    const auto highlight = findColour(juce::PopupMenu::highlightedBackgroundColourId);
    // There are two styles. With fillsTickedItems, a ticked item gets the full highlight and one
    // that is merely under the pointer a darker shade of it. Without it, only an active item under
    // the pointer is filled, and a tick shows as a dot at the right.
    const bool isFilled = menuStyle.fillsTickedItems ? isTicked : isActive && isHighlighted;
    auto ink = juce::Colours::white;
    if (isFilled || (menuStyle.fillsTickedItems && isHighlighted))
    {
        g.setColour(isFilled ? highlight : highlight.darker(1.0f));
        g.fillRoundedRectangle(row.toFloat(), kCornerSize);
        ink = isFilled ? findColour(juce::PopupMenu::highlightedTextColourId) : kColourText;
    }
    else if (menuStyle.fillsTickedItems)
    {
        ink = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);
        ink = ink.withMultipliedAlpha(isActive ? 1.0f : 0.5f);
    }

    // A row 18 pixels high gives a font height of 18 / 1.3 = 13.8. If the style sets no strip
    // width, the strip is that rounded, 14 pixels.
    const float maxFontHeight = static_cast<float>(row.getHeight()) / kRowToFontHeight;
    const int stripWidth = menuStyle.iconStripWidth > 0 ? menuStyle.iconStripWidth : juce::roundToInt(maxFontHeight);
    // The side margin shrinks in narrow menus: an item 60 pixels wide gets 3 instead of 5.
    row.reduce(std::min(kSideMargin, area.getWidth() / 20), 0);
    // Cut off even when there is no icon, so that the texts of a menu without icons keep the same
    // indent. An item with an icon gets a further gap of half the font height.
    const auto iconStrip = row.removeFromLeft(stripWidth);
    if (icon != nullptr)
    {
        drawItemIcon(g, *icon, iconStrip, isFilled);
        row.removeFromLeft(juce::roundToInt(maxFontHeight / 2.0f));
    }

    const auto font = getPopupMenuFont();
    // Set before the dot and the arrow are drawn, since both helpers paint in the current colour.
    g.setColour(ink);
    if (!menuStyle.fillsTickedItems)
    {
        // Taken from every item in this style, ticked or not, so that arrows and shortcuts line up
        // down the menu.
        const auto tickStrip = row.removeFromRight(stripWidth);
        if (isTicked)
            drawTickDot(g, tickStrip);
    }
    if (hasSubMenu)
        drawSubMenuArrow(g, row, 0.6f * font.getAscent());

    row.removeFromRight(kTextMargin);
    g.setFont(font);
    g.drawFittedText(text, row, juce::Justification::centredLeft, 1);
    g.setFont(font.withHeight(0.75f * font.getHeight()).withHorizontalScale(0.95f));
    g.drawText(shortcut, row, juce::Justification::centredRight, true);
}

void LookAndFeel_ZOR::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardHeight,
                                                int& width, int& height)
{
    if (isSeparator)
    {
        width = kSeparatorWidth;
        // A separator is a tenth of the standard height, so 50 gives 5. A standard height of 0 or
        // less means that none was asked for.
        height = standardHeight > 0 ? standardHeight / 10 : kSeparatorHeight;
        return;
    }

    auto font = getPopupMenuFont();
    // Limits the font that the text is measured with to what a row of the standard height can
    // hold: 20 / 1.3 = 15.4. The height returned still comes from the style.
    if (standardHeight > 0)
        font.setHeight(std::min(font.getHeight(), static_cast<float>(standardHeight) / kRowToFontHeight));
    width = font.getStringWidth(text) + menuStyle.itemPadding;
    height = menuStyle.itemHeight;
}

void LookAndFeel_ZOR::drawMenuBarBackground(juce::Graphics& g, int width, int height, bool, juce::MenuBarComponent&)
{
    g.fillAll(kColourPanel);
    g.setGradientFill(
        juce::ColourGradient::vertical(kColourPanel, 0.0f, kColourPanel.darker(0.2f), static_cast<float>(height)));
    // Leaves out the top and bottom pixel rows, where the plain panel colour filled in above
    // remains as an edge.
    g.fillRect(juce::Rectangle(width, height).reduced(0, 1));
}

void LookAndFeel_ZOR::drawMenuBarItem(juce::Graphics& g, int width, int height, int index, const juce::String& text,
                                      bool isHovered, bool isOpen, bool, juce::MenuBarComponent& menuBar)
{
    g.setColour(kColourTextDim.withMultipliedAlpha(menuBar.isEnabled() ? 1.0f : 0.5f));
    // The bar does not hear of the pointer leaving while a dialog is open.
    if (menuBar.isEnabled() && ((isHovered && menuBar.isMouseOver()) || isOpen))
    {
        // An open menu's title stays lit after the pointer has moved down into the menu.
        g.fillAll(menuBar.findColour(juce::TextButton::buttonOnColourId));
        g.setColour(menuBar.findColour(juce::TextButton::textColourOnId));
    }
    g.setFont(getMenuBarFont(menuBar, index, text));
    g.drawFittedText(text, 0, 0, width, height, juce::Justification::centred, 1);
}
