// The message boxes and the file chooser of LookAndFeel_ZOR.

#include "ui/controls/Icon.h"
#include "ui/controls/Text.h"
#include "ui/controls/Zoom.h"

namespace
{
// Left and top edge of the icon, and also the top edge of the text, so that both start at the same
// height.
constexpr int kBoxMargin = 28;
constexpr int kBoxIconSize = 36;
constexpr int kBoxTextIndent = 80; // what the framework keeps free for an icon

constexpr int kFileIconWidth = 32;
constexpr int kFileSizeWidth = 70;
constexpr int kFileTimeWidth = 125;
// Compared with the full width of a row, before the scroll bar and the icon are taken off.
constexpr int kLeastWidthForDetails = 450;

void drawOutline(juce::Graphics& g, juce::Rectangle<int> window)
{
    g.setColour(kColourOutline);
    g.drawRect(window);
}
} // namespace

juce::AlertWindow* LookAndFeel_ZOR::createAlertWindow(const juce::String& title, const juce::String& message,
                                                      const juce::String& button1, const juce::String& button2,
                                                      const juce::String& button3, juce::MessageBoxIconType icon,
                                                      int numButtons, juce::Component* associatedComponent)
{
    // A component named by the caller wins. Otherwise the box is tied to what zoomedContent()
    // returns, so that the framework has a component to go by.
    return LookAndFeel_V4::createAlertWindow(title, message, button1, button2, button3, icon, numButtons,
                                             associatedComponent != nullptr ? associatedComponent
                                                                            : zor::zoomedContent());
}

void LookAndFeel_ZOR::drawAlertBox(juce::Graphics& g, juce::AlertWindow& box, const juce::Rectangle<int>&,
                                   juce::TextLayout& text)
{
    g.fillAll(kColourPanel);
    drawOutline(g, box.getLocalBounds());

    // The text starts 28 pixels down. With an icon, which spans x = 28 to 64, the text is moved to
    // x = 80. Without one it gets the whole width. The indent has to match the room that the
    // framework kept when it laid the text out, or the lines would stand off centre or run out of
    // the box.
    auto area = box.getLocalBounds().withTrimmedTop(kBoxMargin);
    if (box.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        // Only warnings get the warning drawing and orange. Every other type that has an icon,
        // such as a question, shares the info drawing in yellow.
        const bool isWarning = box.getAlertType() == juce::MessageBoxIconType::WarningIcon;
        zor::Icon(isWarning ? ArtworkData::notice_warning_svg : ArtworkData::notice_info_svg)
            .drawWithin(g, juce::Rectangle(kBoxMargin, kBoxMargin, kBoxIconSize, kBoxIconSize).toFloat(),
                        isWarning ? kColourSamplerOrange : kColourAccentYellow);
        area.removeFromLeft(kBoxTextIndent);
    }
    text.draw(g, area.toFloat());
}

void LookAndFeel_ZOR::drawResizableWindowBorder(juce::Graphics& g, int width, int height, const juce::BorderSize<int>&,
                                                juce::ResizableWindow& window)
{
    // With a native title bar the system draws the frame, and a second outline would show inside
    // it.
    if (!window.isUsingNativeTitleBar())
        drawOutline(g, {width, height});
}

juce::AttributedString LookAndFeel_ZOR::createFileChooserHeaderText(const juce::String& title, const juce::String&)
{
    juce::AttributedString header;
    header.setJustification(juce::Justification::centred);
    header.append(" \n", getTextFont(8.0f), kColourText); // the dialog leaves no room above its title
    header.append(title, getTextFont20(), kColourText);
    return header;
}

void LookAndFeel_ZOR::drawFileBrowserRow(juce::Graphics& g, int width, int height, const juce::File&,
                                         const juce::String& name, juce::Image*, const juce::String& size,
                                         const juce::String& time, bool isFolder, bool isSelected, int,
                                         juce::DirectoryContentsDisplayComponent&)
{
    g.fillAll(isSelected ? kColourAccentYellow : juce::Colours::transparentBlack);
    // Everything in a selected row turns black, to stand out from the yellow fill. Other rows keep
    // the colour passed in.
    const auto ink = [=](juce::Colour colour) { return isSelected ? juce::Colours::black : colour; };

    // The scroll bar's width is left free first, so that the right-aligned details do not end up
    // beneath it.
    auto row = juce::Rectangle(width, height).withTrimmedRight(getDefaultScrollbarWidth());
    zor::Icon(isFolder ? ArtworkData::chooser_folder_svg : ArtworkData::chooser_file_svg)
        .drawAligned(g, row.removeFromLeft(kFileIconWidth), juce::Justification::centred,
                     ink(isFolder ? kColourAccentYellow : kColourTextDim));

    // Each detail is cut from the right end of what is left, so the order counts: the time stands
    // outermost and the size to its left. In a row of 450 pixels they take 125 + 70 = 195.
    // Narrower rows leave that room to the name, and folders show no details at any width.
    if (!isFolder && width >= kLeastWidthForDetails)
        for (const auto& [detail, detailWidth] : {std::pair{time, kFileTimeWidth}, {size, kFileSizeWidth}})
            zor::drawCaption(g, detail, row.removeFromRight(detailWidth), ink(kColourTextDim),
                             juce::Justification::centredRight);

    // Comes last because the name gets whatever the icon and the details have left of the row.
    zor::drawCaption(g, name, row, ink(kColourText), juce::Justification::centredLeft, getTextFont16());
}
