// What ZOR_SampleBrowserPanel draws itself, around its children.

#include "ui/controls/Lines.h"
#include "ui/samples/browser/Drawing.h"
#include "ui/samples/browser/SampleBrowserPanel.h"

using namespace zor::browser;

namespace
{
constexpr float kCaptionFont = 16.0f;
constexpr auto kClearFilters = "Clear filters";
} // namespace

// The card comes first because it fills the whole panel with the backdrop and would cover anything
// drawn before it. The children are painted afterwards, on top of all this.
void ZOR_SampleBrowserPanel::paint(juce::Graphics& g)
{
    paintCard(g);
    paintHeader(g);
    paintSearchField(g);
    paintTab(g, HoverZone::userTab, Source::user, filter.folder.isEmpty() ? "My Samples" : filter.folder);
    paintTab(g, HoverZone::factoryTab, Source::factory, "Quarvo Samples");
    paintTab(g, HoverZone::allTab, Source::all, "All");
    paintStatusRow(g);
    paintFooter(g);
}

void ZOR_SampleBrowserPanel::paintCard(juce::Graphics& g) const
{
    g.fillAll(kBackdrop);
    g.setColour(kCard);
    g.fillRoundedRectangle(layout.card.toFloat(), kCardCorner);

    const auto footer = layout.footer.toFloat();
    // The footer's fill is rounded at its lower corners only, where it meets the card's corners;
    // its upper edge is straight.
    juce::Path band;
    band.addRoundedRectangle(footer.getX(), footer.getY(), footer.getWidth(), footer.getHeight(), kCardCorner,
                             kCardCorner, false, false, true, true);
    g.setColour(kPanelFill);
    g.fillPath(band);

    // The outline and the lines come after the fills, which would otherwise paint over them. One
    // separator rectangle serves twice, the second time 6 pixels below the status row.
    g.setColour(kLines);
    drawOutline(g, layout.card.toFloat(), kCardCorner);
    zor::fillLine(g, layout.separator);
    zor::fillLine(g, layout.separator.withY(layout.statusRow.getBottom() + 6));
}

void ZOR_SampleBrowserPanel::paintHeader(juce::Graphics& g) const
{
    drawText(g, "Samples", layout.title, kCaptionFont, kText);
    gearIcon.drawWithin(g, layout.gearButton.withSizeKeepingCentre(20, 20).toFloat(),
                        textColour(hoverZone == HoverZone::gear));

    const auto cross = layout.closeButton.toFloat().withSizeKeepingCentre(11.0f, 11.0f);
    g.setColour(textColour(hoverZone == HoverZone::close));
    g.drawLine({cross.getTopLeft(), cross.getBottomRight()}, 1.6f);
    g.drawLine({cross.getTopRight(), cross.getBottomLeft()}, 1.6f);
}

// Draws just the field's background and the magnifying glass. The text belongs to `searchBox`, a
// child with a transparent background that lies on top.
void ZOR_SampleBrowserPanel::paintSearchField(juce::Graphics& g) const
{
    const auto field = layout.searchField.toFloat();
    g.setColour(white(0x17));
    g.fillRoundedRectangle(field, 0.5f * field.getHeight());

    const juce::Point lens(field.getX() + 25.0f, field.getCentreY() - 1.0f);
    g.setColour(kText);
    g.drawEllipse(juce::Rectangle(14.0f, 14.0f).withCentre(lens), 1.7f);
    // The handle starts 5 right and 5 down from the centre, a distance of about 7.07, and so just
    // at the rim of the lens, whose radius is 7.
    g.drawLine({lens.translated(5.0f, 5.0f), lens.translated(10.5f, 10.5f)}, 1.7f);
}

void ZOR_SampleBrowserPanel::paintTab(juce::Graphics& g, HoverZone zone, Source source, const juce::String& label) const
{
    const auto area = areaOf(zone);
    const bool isSelected = filter.source == source;
    const bool hasFolders = source == Source::user;

    // Three strengths of white: 0x0d at rest, 0x17 under the mouse and 0x2b when selected, which
    // outranks the mouse.
    const juce::uint8 restingAlpha = hoverZone == zone ? 0x17 : 0x0d;
    g.setColour(white(isSelected ? 0x2b : restingAlpha));
    g.fillRoundedRectangle(area.toFloat(), 8.0f);
    // The user tab loses 28 pixels on both sides, though the arrow is only on the right, so that
    // the label stays centred.
    drawText(g, label, area.reduced(hasFolders ? 28 : 0, 0), 20.0f, textColour(isSelected || hoverZone == zone),
             juce::Justification::centred);

    if (hasFolders)
    {
        // The arrow spans 15 to 25 pixels from the right edge, inside the 28 that the label leaves
        // free. The tip is 3.5 below the middle and the arms rise 5, which centres it roughly.
        const auto tip = area.toFloat().getRelativePoint(1.0f, 0.5f).translated(-20.0f, 3.5f);
        drawChevron(g, tip.translated(-5.0f, -5.0f), tip, tip.translated(5.0f, -5.0f), 1.7f);
    }
}

/** Empty while there is nothing to clear. */
juce::Rectangle<int> ZOR_SampleBrowserPanel::getClearFiltersArea() const
{
    // An empty rectangle contains no point, so through areaOf() this also keeps the hidden label
    // from being hovered or clicked.
    if (!filter.hasActiveFilters())
        return {};
    // Moves with the length of the status text: if that is 100 wide and the label 80, the area
    // starts 118 pixels into the row and is 86 wide.
    return layout.statusRow.translated(textWidth(statusText, kCaptionFont) + 18, 0)
        .withWidth(textWidth(kClearFilters, kCaptionFont) + 6);
}

void ZOR_SampleBrowserPanel::paintStatusRow(juce::Graphics& g) const
{
    drawText(g, statusText, layout.statusRow, kCaptionFont, kText);
    if (filter.hasActiveFilters())
        drawText(g, kClearFilters, getClearFiltersArea(), kCaptionFont,
                 textColour(hoverZone == HoverZone::clearFilters));

    // Text is drawn in the same area that zoneAt() tests, and lights up for the current order as
    // well as under the mouse.
    const auto paintSortHeader = [&](const char* text, HoverZone zone, SortMode mode)
    {
        drawText(g, text, areaOf(zone), kCaptionFont, textColour(filter.sortMode == mode || hoverZone == zone),
                 juce::Justification::centredRight);
    };
    paintSortHeader("Key", HoverZone::keyHeader, SortMode::key);
    paintSortHeader("Length", HoverZone::lengthHeader, SortMode::length);
}

void ZOR_SampleBrowserPanel::paintFooter(juce::Graphics& g) const
{
    drawText(g, "Loaded Sample", layout.footerCaption, kCaptionFont, kText);

    auto row = layout.footerName;
    const auto* entry = samples.findEntry(currentUuid);
    // Reached when no sample is loaded and also when the list has no entry for the loaded one.
    if (entry == nullptr)
        return drawText(g, "None", row, 19.0f, kLines.brighter(0.2f));

    if (entry->displayType.isNotEmpty())
    {
        // The label takes its width first, with 11 pixels on either side of its text, and the name
        // gets what is left after a gap of 10. A long name is therefore shortened and does not run
        // under the label.
        const auto label = row.removeFromRight(textWidth(entry->displayType, kCaptionFont) + 22);
        row.removeFromRight(10);
        g.setColour(withAlpha(kText, 0xbf));
        drawOutline(g, label.toFloat(), 12.0f);
        drawText(g, entry->displayType, label, kCaptionFont, kBrightText, juce::Justification::centred);
    }
    drawText(g, entry->descriptor.name, row, 19.0f, kColourSamplerOrange);
}
