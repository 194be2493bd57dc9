/*
 * Lays out and draws a panel of fixed width whose height follows its text, together with the pill
 * buttons in its foot row. layOut has to run first: it stores the wrapped text and the bounds that
 * placeButtons, getExtraRow and paint read. paint is given the view again for the title and the
 * bar, so that view has to agree with the one last laid out on whether there is progress, or the
 * bar has no room in the measured height.
 */
#include "ui/samples/dialogs/TaskPanel.h"

#include "ui/controls/LookAndFeel.h"
#include "ui/samples/LibraryPalette.h"

using namespace zor::library_palette;

namespace zor
{
namespace
{
constexpr int kPanelWidth = 400;
constexpr int kMargin = 20;
// 400 - 2 * 20 = 360, the width at which both the word breaking and the text layout wrap.
constexpr int kContentWidth = kPanelWidth - 2 * kMargin;
constexpr int kTitleHeight = 20;
constexpr int kGap = 12;
constexpr int kBarHeight = 6;
constexpr int kGapAboveBottomRow = 16;
constexpr float kPanelCorner = 6.0f;

juce::Font bodyFont()
{
    return LookAndFeel_ZOR::getTextFont(13.5f);
}

/** The framework breaks lines only at spaces, and a path may have none. */
juce::String breakLongWords(const juce::String& text)
{
    const auto font = bodyFont();
    juce::String result, word;
    for (const auto character : text)
    {
        // Tests the word before the character joins it, so a piece that is cut off still fits the
        // line.
        if (font.getStringWidthFloat(word + character) > kContentWidth)
        {
            // Breaks after the last slash, or right here if there is none past the first
            // character. When "/abc/defgh" gets too wide, the last slash is at 4, so "/abc/" ends
            // the line and "defgh" starts the next.
            const int cut = word.lastIndexOfChar('/') > 0 ? word.lastIndexOfChar('/') + 1 : word.length();
            result << word.substring(0, cut) << "\n";
            word = word.substring(cut);
        }

        word += character;
        // A space completes the word. It goes out together with its space, and the next word is
        // measured from nothing.
        if (character == ' ')
            result << std::exchange(word, {});
    }
    // The last word has no space after it and is still waiting here.
    return result + word;
}

juce::TextLayout layOutBody(const ImportFolderView& view)
{
    juce::AttributedString text;
    for (int i = 0; i < view.lines.size(); ++i)
        text.append((i > 0 ? "\n\n" : "") + breakLongWords(view.lines[i]), bodyFont(),
                    i == 0 && view.isSettings ? kBrightText : kText);

    juce::TextLayout layout;
    layout.createLayout(text, kContentWidth);
    return layout;
}

int heightOf(const juce::TextLayout& layout)
{
    // Rounds up so that the last line keeps its full height. layOut and paint both measure through
    // here and so agree on where the text ends.
    return static_cast<int>(std::ceil(layout.getHeight()));
}
} // namespace

BoxButton::BoxButton(const juce::String& name, bool isFilled) : Button(name), filled(isFilled)
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

int BoxButton::getPreferredWidth() const
{
    constexpr int kPadding = 32;
    // Short labels are widened to 32 before the padding is added: a text of 20 gives 32 + 32 = 64,
    // one of 50.3 gives 51 + 32 = 83.
    return std::max(static_cast<int>(std::ceil(bodyFont().getStringWidthFloat(getButtonText()))), kPadding) + kPadding;
}

void BoxButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    // Half of the 1.5 outline lies outside the path, so the inset of 0.75 keeps the stroke within
    // the bounds.
    const auto shape = getLocalBounds().toFloat().reduced(0.75f);
    const float corner = shape.getHeight() / 2.0f;
    const float strength = isEnabled() ? 1.0f : 0.4f;

    if (filled)
    {
        g.setColour(kColourAccentYellow.withAlpha((isPressed ? 0.8f : 1.0f) * strength));
        g.fillRoundedRectangle(shape, corner);
        g.setColour(kTextOnAccent);
    }
    else
    {
        // A disabled button does not light up under the mouse, so the lit colour can do without
        // the strength factor.
        const bool isLit = isHovered && isEnabled();
        const auto colour = isLit ? kBrightText : kText.withMultipliedAlpha(strength);
        g.setColour(colour.withMultipliedAlpha(isLit ? 0.9f : 0.6f));
        g.drawRoundedRectangle(shape, corner, 1.5f);
        g.setColour(colour);
    }

    g.setFont(bodyFont());
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}

void TaskPanel::layOut(const ImportFolderView& view, juce::Rectangle<int> area, int extraHeight)
{
    body = layOutBody(view);
    // With a text 100 high, a bar and no extra row this is 20 + 12 + 100 + 18 + 0 + 16 + 26 = 192,
    // and the panel becomes 232 high. paint and getExtraRow step through the same gaps, so a
    // change here has to be made there too.
    const int contentHeight = kTitleHeight + kGap + heightOf(body) + (view.progress ? kGap + kBarHeight : 0) +
                              (extraHeight > 0 ? kGap + extraHeight : 0) + kGapAboveBottomRow + kButtonHeight;
    bounds = area.withSizeKeepingCentre(kPanelWidth, contentHeight + 2 * kMargin);
}

void TaskPanel::placeButtons(std::initializer_list<BoxButton*> buttons) const
{
    // Takes the width off the right end button by button. A hidden button uses up neither width
    // nor gap, so visibility has to be settled before this call.
    auto bottomRow = bounds.reduced(kMargin).removeFromBottom(kButtonHeight);
    for (auto* button : buttons)
        if (button->isVisible())
        {
            button->setBounds(bottomRow.removeFromRight(button->getPreferredWidth()));
            bottomRow.removeFromRight(kButtonGap);
        }
}

juce::Rectangle<int> TaskPanel::getExtraRow(int extraHeight) const
{
    // Skips the 26 + 16 = 42 that layOut reserved at the foot. The height has to be the one that
    // was given to layOut, or the row runs into what is above it.
    return bounds.reduced(kMargin).withTrimmedBottom(kButtonHeight + kGapAboveBottomRow).removeFromBottom(extraHeight);
}

void TaskPanel::paint(juce::Graphics& g, const ImportFolderView& view) const
{
    g.setColour(kPanelFill);
    g.fillRoundedRectangle(bounds.toFloat(), kPanelCorner);
    g.setColour(kLines);
    g.drawRoundedRectangle(bounds.toFloat().reduced(0.5f), kPanelCorner, 1.0f);

    auto content = bounds.reduced(kMargin);
    g.setColour(kBrightText);
    g.setFont(LookAndFeel_ZOR::getTextFont(17.0f));
    g.drawText(view.title, content.removeFromTop(kTitleHeight), juce::Justification::centredLeft, true);

    content.removeFromTop(kGap);
    body.draw(g, content.removeFromTop(heightOf(body)).toFloat());

    if (view.progress)
    {
        const auto bar = content.withTrimmedTop(kGap).withHeight(kBarHeight).toFloat();
        g.setColour(kLines);
        g.fillRoundedRectangle(bar, kBarHeight / 2.0f);
        g.setColour(kColourAccentYellow);
        // The fill is at least as long as it is high, so its round ends keep their shape near
        // zero. On a bar of 360 by 6, a progress of 0.01 would be 3.6 and is drawn as 6, while 0.5
        // gives 180.
        g.fillRoundedRectangle(
            bar.withWidth(std::clamp(bar.getWidth() * *view.progress, bar.getHeight(), bar.getWidth())),
            kBarHeight / 2.0f);
    }
}
} // namespace zor
