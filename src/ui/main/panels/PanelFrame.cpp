/*
 * Paints a panel's frame from back to front: shaded body, flat foot, outline, title. Each colour
 * is mixed towards a dimmed one by the style's fade.
 */
#include "ui/main/panels/PanelFrame.h"

#include "ui/controls/Lines.h"
#include "ui/controls/Text.h"
#include "ui/main/panels/Shade.h"

void zor::drawPanelFrame(juce::Graphics& g, juce::Rectangle<int> bounds, const PanelStyle& style)
{
    const auto faded = [&](juce::Colour normal, juce::Colour dimmed)
    { return normal.interpolatedWith(dimmed, style.fade); };

    // The outline hides the corners, so plain rectangles do for the fills.
    const auto inside = bounds.reduced(1);
    // A panel 290 high with a foot of 150 has its body from 0 to 140 and its foot from 140 to 289,
    // inside the outline.
    const auto body = bounds.withTrimmedBottom(style.footHeight);
    const auto foot = inside.withTop(body.getBottom());
    fillShade(g, body.getIntersection(inside), faded(kColourPanelShade, kColourPanelDark), kColourPanelDark,
              body.getHeight());
    g.setColour(faded(kColourPanel, kColourPanel.darker(0.25f)));
    g.fillRect(foot);

    g.setColour(faded(kColourLine, kColourLine.darker(0.35f)));
    // A foot height of 0 leaves this rectangle empty, and no dividing line is drawn.
    if (!foot.isEmpty())
        fillLine(g, foot.withHeight(1));
    // A repaint that stays clear of the outermost pixels can do without the outline.
    if (!inside.contains(g.getClipBounds()))
        g.drawRoundedRectangle(bounds.toFloat().reduced(0.5f), kCornerSize, 1.0f);

    drawCaption(g, style.title, {style.titleX, 20, 120, 20}, faded(kColourText, kColourGreyDark),
                juce::Justification::left, LookAndFeel_ZOR::getTextFont20());
}
