/*
 * Gives the framework's widgets their fonts, colours and shapes. One singleton holds the two
 * embedded faces, and both the static font getters and getTypefaceForFont take them from there.
 * The constructor hands a colour scheme to the base class and then sets single colour ids over it;
 * several of the drawing methods look these up again through findColour. Tooltips are measured and
 * painted through one layout helper, and bubbles and call-outs share one body helper, so a change
 * to either helper reaches both of its uses.
 */
#include "ui/controls/LookAndFeel.h"

#include "platform/DeferredFontScan.h"

#include <TypefaceData.h>

namespace
{
/** The embedded faces, loaded once: each keeps the outlines of the glyphs that it has drawn. */
class Typefaces : juce::DeletedAtShutdown
{
public:
    // Clears the singleton's pointer, so that a later getInstance() does not return the deleted
    // object.
    ~Typefaces() override { clearSingletonInstance(); }

    // Declared first, so it is constructed before the two faces and destroyed after them.
    zor::DeferredFontScan systemFonts;
    const juce::Typeface::Ptr text =
        juce::Typeface::createSystemTypefaceFor(TypefaceData::ManropeRegular_ttf, TypefaceData::ManropeRegular_ttfSize);
    const juce::Typeface::Ptr display =
        juce::Typeface::createSystemTypefaceFor(TypefaceData::BebasNeueBook_otf, TypefaceData::BebasNeueBook_otfSize);

    // With false, getInstance() may build the faces anew after they have been deleted.
    JUCE_DECLARE_SINGLETON(Typefaces, false)
};

JUCE_IMPLEMENT_SINGLETON(Typefaces)

constexpr float kArrowLength = 6.0f;
// Half the width of the arrow's base: the triangle is 8 pixels wide where it starts.
constexpr float kArrowHalfWidth = 4.0f;
constexpr float kTooltipCornerSize = 4.0f;
constexpr float kMaxTooltipWidth = 400.0f;
// Both sides together, not each: 14 leaves 7 pixels to the left and 7 to the right of the text, 8
// leaves 4 above and 4 below.
constexpr juce::Point<int> kTooltipPadding{14, 8};

/** What the framework's own dialogs derive their colours from. Its dark scheme would paint the file chooser and the
    device settings blue-grey, a colour found nowhere else in the instrument. */
juce::LookAndFeel_V4::ColourScheme getColourScheme()
{
    // The order is that of the scheme's own list of UI colours, so a colour that is added, dropped
    // or moved here shifts the meaning of those after it.
    return {kColourPanel,         // windows
            kColourPanel,         // widgets and message boxes
            kColourBackground,    // menus and the file chooser's fields
            kColourOutline,       // outlines
            juce::Colours::white, // text
            kColourTrackLight,    // scroll bars
            juce::Colours::white, // selected text
            kColourTrackDark,     // selected rows
            kColourText};         // text in menus and file lists
}

// Used for measuring as well as painting, so that the lines break at the same words in both. Text
// wider than kMaxTooltipWidth wraps into lines of similar length instead of leaving a short last
// one.
juce::TextLayout layOutTooltip(const juce::String& text, juce::Colour colour)
{
    juce::AttributedString styled;
    styled.setJustification(juce::Justification::centred);
    styled.append(text, LookAndFeel_ZOR::getTextFont14(), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths(styled, kMaxTooltipWidth);
    return layout;
}

juce::Colour getPopUpFill()
{
    // 0xf2 is 242 of 255, about 95 per cent, so a little of what lies behind shows through.
    return kColourBackground.withAlpha(juce::uint8{0xf2});
}

void drawBubbleBody(juce::Graphics& g, juce::Rectangle<float> body)
{
    g.setColour(getPopUpFill());
    g.fillRoundedRectangle(body, kCornerSize);
    g.setColour(kColourOutline);
    g.drawRoundedRectangle(body, kCornerSize, 1.0f);
}

/** An arrow from the side of `body` that faces `tip`; none when the tip lies off a corner. */
void drawBubbleArrow(juce::Graphics& g, juce::Rectangle<float> body, juce::Point<float> tip)
{
    // The arrow has to meet a straight part of the side. With a rounding of 2 and a half width of
    // 4, the tip must lie at least 6 pixels in from the corners, measured along that side.
    const auto limit = body.reduced(kCornerSize + kArrowHalfWidth);
    const bool isVertical = limit.getHorizontalRange().contains(tip.x);
    if (body.contains(tip) || !(isVertical || limit.getVerticalRange().contains(tip.y)))
        return;

    // The nearest point of the body. For a tip straight above or below, it has the tip's x and
    // lies on the top or bottom edge.
    const auto foot = body.getConstrainedPoint(tip);
    const bool pointsLeft = !isVertical && tip.x < body.getX();
    // Except to the left, the triangle starts 6 pixels out from the body and a thin stem bridges
    // the gap. For a body that ends at y = 50 and a tip at (100, 70), the foot is (100, 50) and
    // the base (100, 56), so the corners are (96, 56), (100, 70) and (104, 56). To the left, the
    // triangle starts at the body itself.
    const auto base = pointsLeft ? foot : juce::Line(foot, tip).getPointAlongLine(kArrowLength);
    const auto side = isVertical ? juce::Point(kArrowHalfWidth, 0.0f) : juce::Point(0.0f, kArrowHalfWidth);

    juce::Path arrow;
    arrow.addTriangle(base - side, tip, base + side);
    g.setColour(kColourOutline);
    g.fillPath(arrow);
    // Added after the fill, so that one stroke draws both the triangle's edge and the stem from
    // the tip to the body.
    arrow.startNewSubPath(tip);
    arrow.lineTo(foot);
    g.strokePath(arrow, juce::PathStrokeType(1.0f));
}
} // namespace

// The base class derives its colours from the scheme first; the table below must come after it, or
// the scheme would overwrite these entries.
LookAndFeel_ZOR::LookAndFeel_ZOR() : LookAndFeel_V4(getColourScheme())
{
    Typefaces::getInstance(); // now, before the audio device has started any threads

    const auto clear = juce::Colours::transparentBlack;
    const auto black = juce::Colours::black;
    const auto white = juce::Colours::white;
    // A clear menu background keeps the framework from treating the menu's window as opaque, which
    // the translucent fill of drawPopupMenuBackground relies on.
    const std::pair<int, juce::Colour> colours[] = {
        {juce::PopupMenu::backgroundColourId, clear},
        {juce::PopupMenu::textColourId, kColourText},
        {juce::PopupMenu::highlightedBackgroundColourId, kColourAccentYellow},
        {juce::PopupMenu::highlightedTextColourId, black},
        {juce::ResizableWindow::backgroundColourId, black},
        {juce::TooltipWindow::backgroundColourId, black},
        {juce::TooltipWindow::textColourId, juce::Colour(0xffdddddd)},
        {juce::CaretComponent::caretColourId, kColourText},
        {juce::TextEditor::highlightColourId, kColourAccentYellow.withAlpha(juce::uint8{0x33})},
        {juce::ComboBox::backgroundColourId, clear},
        {juce::ComboBox::textColourId, white},
        {juce::ComboBox::outlineColourId, kColourOutline},
        {juce::ComboBox::arrowColourId, white},
        {juce::ComboBox::focusedOutlineColourId, clear},
        {juce::Label::textColourId, kColourTextDim},
        {juce::ListBox::backgroundColourId, clear},
        {juce::ListBox::outlineColourId, kColourOutline},
        {juce::ListBox::textColourId, kColourTextDim},
        {juce::TextButton::buttonColourId, kColourAccentYellow},
        {juce::TextButton::buttonOnColourId, kColourAccentYellow},
        {juce::TextButton::textColourOffId, black},
        {juce::TextButton::textColourOnId, black},
    };
    for (const auto& [id, colour] : colours)
        setColour(id, colour);
}

juce::Font LookAndFeel_ZOR::getTextFont(float height)
{
    // Built from the face itself and not from its name, so no lookup among the system's fonts is
    // needed.
    return juce::Font(Typefaces::getInstance()->text).withHeight(height);
}

juce::Font LookAndFeel_ZOR::getDisplayFont(float height)
{
    return juce::Font(Typefaces::getInstance()->display).withHeight(height);
}

juce::Typeface::Ptr LookAndFeel_ZOR::getTypefaceForFont(const juce::Font& font)
{
    // Fonts that were made by name alone get the embedded faces here, whether or not the system
    // has fonts of these names installed.
    if (font.getTypefaceName() == kTextTypefaceName)
        return Typefaces::getInstance()->text;
    if (font.getTypefaceName() == kDisplayTypefaceName)
        return Typefaces::getInstance()->display;

    // Reached only by fonts of other names. The scan must be finished before the base class looks
    // among the system's fonts, and whoever uses just the two embedded faces does not ask for it.
    Typefaces::getInstance()->systemFonts.finish();
    return LookAndFeel_V4::getTypefaceForFont(font);
}

juce::Font LookAndFeel_ZOR::getLabelFont(juce::Label& label)
{
    // Changes the label as well as answering for it: a font that was set on a label elsewhere is
    // replaced once this runs. To vary the font of one label, change it here or in a subclass.
    label.setFont(getTextFont14());
    return label.getFont();
}

juce::Font LookAndFeel_ZOR::getMenuBarFont(juce::MenuBarComponent& menuBar, int, const juce::String&)
{
    // Follows the bar's height: a bar of 20 pixels gets text of 14.
    return getTextFont(0.7f * static_cast<float>(menuBar.getHeight()));
}

void LookAndFeel_ZOR::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&, bool isHovered,
                                           bool isPressed)
{
    // The colour passed in is ignored, so setting buttonColourId on a button does not change this
    // fill. Focus on the button or on a child of it shows as stronger saturation, and a disabled
    // button is painted at half alpha.
    const auto base = kColourAccentYellow.withMultipliedSaturation(button.hasKeyboardFocus(true) ? 1.3f : 0.9f)
                          .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f);
    // When a button is both hovered and pressed, the pressed amount counts.
    g.setColour(zor::Glow{0.05f, 0.2f}.contrast(base, isHovered, isPressed));
    g.fillRect(button.getLocalBounds().toFloat().reduced(0.5f));
}

void LookAndFeel_ZOR::fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour(editor.findColour(juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle(juce::Rectangle(width, height).toFloat(), kCornerSize);
}

void LookAndFeel_ZOR::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // A field that is read-only or disabled keeps the ordinary outline even with the focus, since
    // nothing can be typed into it.
    const bool isEditing = editor.hasKeyboardFocus(true) && !editor.isReadOnly() && editor.isEnabled();
    g.setColour(
        editor.findColour(isEditing ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
    // A stroke lies half to each side of its path. Half a pixel inwards, a line of one pixel
    // covers exactly the outermost row of pixels instead of being cut off by the edge.
    g.drawRoundedRectangle(juce::Rectangle(width, height).toFloat().reduced(0.5f), kCornerSize, 1.0f);
}

void LookAndFeel_ZOR::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                   juce::ComboBox& box)
{
    // No arrow is drawn, and the place given for its button is ignored. The background is clear by
    // default, so what lies behind shows unless a box sets a colour of its own.
    g.fillAll(box.findColour(juce::ComboBox::backgroundColourId));
    g.setColour(box.findColour(juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle(juce::Rectangle(width, height).toFloat(), kCornerSize, 1.0f);
}

void LookAndFeel_ZOR::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label may take the whole box because drawComboBox keeps no room for an arrow.
    label.setBounds(box.getLocalBounds());
    label.setFont(getTextFont14());
}

juce::Rectangle<int> LookAndFeel_ZOR::getTooltipBounds(const juce::String& text, juce::Point<int> pointer,
                                                       juce::Rectangle<int> screen)
{
    // The framework's place, at the size of our larger text.
    const auto layout = layOutTooltip(text, {});
    // The base class measures with its own text, so only the centre of its answer is kept. A
    // layout of 100 by 17 becomes 114 by 25 about that centre, and is then pushed back onto the
    // screen if it sticks out. The colour of the layout does not matter for measuring.
    return LookAndFeel_V4::getTooltipBounds(text, pointer, screen)
        .withSizeKeepingCentre(juce::roundToInt(layout.getWidth()) + kTooltipPadding.x,
                               juce::roundToInt(layout.getHeight()) + kTooltipPadding.y)
        .constrainedWithin(screen);
}

void LookAndFeel_ZOR::drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll(kColourBackground); // the window is opaque, so its corners would be left undefined
    const auto area = juce::Rectangle(width, height).toFloat();
    g.setColour(findColour(juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle(area, kTooltipCornerSize);

    // Laid out again at the width used for measuring; the centred justification spreads the
    // padding evenly around the text.
    layOutTooltip(text, findColour(juce::TooltipWindow::textColourId)).draw(g, area);
}

void LookAndFeel_ZOR::drawBubble(juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>& tip,
                                 const juce::Rectangle<float>& body)
{
    // The arrow goes first, so that the body and its outline cover the place where the two meet.
    drawBubbleArrow(g, body.reduced(0.5f), tip);
    drawBubbleBody(g, body.reduced(0.5f));
}

void LookAndFeel_ZOR::drawCallOutBoxBackground(juce::CallOutBox& box, juce::Graphics& g, const juce::Path&,
                                               juce::Image&)
{
    // The path that is passed in, which includes the framework's arrow, is ignored: the body fills
    // the whole component.
    drawBubbleBody(g, box.getLocalBounds().toFloat().reduced(0.5f));
}

void LookAndFeel_ZOR::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    // Without a compositor the menu's window is opaque, and white where nothing is drawn.
    if (!juce::Desktop::canUseSemiTransparentWindows())
        g.fillAll(kColourBackground);

    const auto area = juce::Rectangle(width, height).toFloat();
    // Translucent where the desktop allows it; otherwise it blends with the solid fill made above.
    g.setColour(getPopUpFill());
    g.fillRoundedRectangle(area.reduced(0.0f, 2.0f), kCornerSize);
    g.setColour(kColourOutline);
    g.drawRoundedRectangle(area.withTrimmedTop(3.0f).withTrimmedRight(2.0f).withTrimmedBottom(3.0f), kCornerSize, 1.0f);
}
