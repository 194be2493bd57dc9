/*
 * Lays out and paints one row of the sample list from the state its caller hands over, keeping
 * nothing between paints. RowColumns divides the width, and the same division serves for finding
 * the column that was clicked, so a change to it moves both. The painting goes from the background
 * through the play column, buttons and texts to the lower line, which holds either tags or
 * waveform bars.
 */
#include "ui/samples/browser/SampleRow.h"

#include "analysis/Notes.h"
#include "analysis/WaveformSummary.h"
#include "library/Sample.h"
#include "ui/samples/browser/Drawing.h"

namespace zor::browser
{
namespace
{
constexpr int kScrollBarRoom = 14;
constexpr int kNameY = 11;
constexpr int kTagsY = 40;
constexpr float kBarsMiddleY = 48.0f;
constexpr int kBarPitch = 4;

juce::String lengthText(const BrowserEntry& entry)
{
    // Tested first, so a sample that is still to be measured shows a blank and not "missing".
    // After that 0.0456 seconds reads "46ms", 0.25 reads "0.25s" and 3.14 reads "3.1s"; anything
    // shorter than a millisecond still shows "1ms".
    if (!entry.isMeasured)
        return {};
    if (!entry.isPlayable())
        return "missing";
    if (entry.seconds < 0.1)
        return juce::String(std::max(juce::roundToInt(entry.seconds * 1000.0), 1)) + "ms";
    return juce::String(entry.seconds, entry.seconds < 1.0 ? 2 : 1) + "s";
}

juce::String keyText(int note)
{
    // A note outside the MIDI range, such as a negative one, leaves the column blank.
    return note >= 0 && note <= kHighestMidiNote ? noteName(note) : juce::String();
}

juce::Rectangle<float> squareAround(juce::Point<float> centre, float size)
{
    return juce::Rectangle(size, size).withCentre(centre);
}
} // namespace

// Each cut takes its piece from what the earlier ones left, so the order of these lines is the
// order on screen, and the name gets the remainder. A width of 600 gives play 0 to 58, name 58 to
// 384, key 402 to 436, length 450 to 504, star 514 to 550 and menu 550 to 578.
RowColumns::RowColumns(int listWidth) : whole(0, 2, std::max(listWidth - kScrollBarRoom, 0), kRowHeight - 4)
{
    auto rest = whole.withTrimmedRight(8);
    play = rest.removeFromLeft(58);
    menu = rest.removeFromRight(28);
    star = rest.removeFromRight(36);
    rest.removeFromRight(10);
    length = rest.removeFromRight(54);
    rest.removeFromRight(14);
    key = rest.removeFromRight(34);
    name = rest.withTrimmedRight(18);
}

void SampleRow::paint(juce::Graphics& g) const
{
    if (isCurrent || isSelected || isHovered)
    {
        const juce::uint8 alpha = isSelected ? 0x12 : 0x0a;
        // The loaded sample's shade wins over the selected one's, and that over the hovered one's.
        g.setColour(white(isCurrent ? 0x1c : alpha));
        g.fillRoundedRectangle(columns.whole.toFloat(), 10.0f);
    }

    paintPlayColumn(g);
    paintButtons(g);
    drawText(g, lengthText(entry), columns.length, 16.0f, kText, juce::Justification::centredRight);
    drawText(g, keyText(entry.note), columns.key, 16.0f, kText, juce::Justification::centredRight);
    drawText(g, entry.descriptor.name, columns.name.withY(kNameY).withHeight(22), 18.0f,
             isCurrent ? kColourSamplerOrange : textColour(entry.isPlayable()));

    // Hovering or playing swaps the tags for the bars, which also carry the play line.
    if (tagLine && !isHovered && !isPlaying)
        drawText(g, *tagLine, columns.name.withY(kTagsY).withHeight(17), 15.0f, kLines.brighter(0.25f));
    else
        paintBars(g);
}

void SampleRow::paintPlayColumn(juce::Graphics& g) const
{
    // A resting row shows its number; otherwise a disc takes its place, with a square to stop or a
    // triangle to play.
    if (!isHovered && !isSelected && !isPlaying)
        return drawText(g, juce::String(number), columns.play, 20.0f, entry.isPlayable() ? kText : kLines,
                        juce::Justification::centred);

    const auto centre = columns.play.toFloat().getCentre();
    g.setColour(white(isPlaying ? 0x38 : 0x24));
    g.fillEllipse(squareAround(centre, 32.0f));

    juce::Path symbol;
    if (isPlaying)
        symbol.addRoundedRectangle(squareAround(centre, 10.0f), 2.0f);
    else
        symbol.addTriangle(centre.translated(-4.5f, -6.5f), centre.translated(-4.5f, 6.5f),
                           centre.translated(6.5f, 0.0f));
    g.setColour(entry.isPlayable() ? kBrightText : kLines);
    g.fillPath(symbol);
}

void SampleRow::paintButtons(juce::Graphics& g) const
{
    // This colour also serves the star, unless the sample is a favourite, so the dots are painted
    // before it can turn orange.
    g.setColour(isHovered || isSelected ? withAlpha(kBrightText, 0xd9) : kLines.brighter(0.15f));
    for (const float offset : {-6.0f, 0.0f, 6.0f})
        g.fillEllipse(squareAround(columns.menu.toFloat().getCentre().translated(0.0f, offset), 3.2f));

    if (entry.isFavourite)
        g.setColour(kColourSamplerOrange);
    drawStar(g, columns.star.toFloat().getCentre(), 3.6f, 8.2f, entry.isFavourite);
}

void SampleRow::paintBars(juce::Graphics& g) const
{
    const auto left = static_cast<float>(columns.name.getX());
    // A name column 326 wide has room for 326 / 4 = 81 bars, and no more than kNumBars are drawn.
    const size_t numBars = std::min(static_cast<size_t>(columns.name.getWidth() / kBarPitch), kNumBars);
    const auto width = static_cast<float>(numBars * kBarPitch);

    if (entry.analysis == nullptr)
    {
        // Without an analysis a thin flat line stands in for the bars, and no play line is drawn.
        g.setColour(withAlpha(kLines, 0x80));
        return g.fillRect(left, kBarsMiddleY - 0.5f, width, 1.0f);
    }

    const auto& colours = entry.analysis->barColours;
    const bool isColoured = isPlaying || isSelected || isCurrent || isHovered;
    for (size_t bar = 0; bar < numBars; ++bar)
    {
        // A level of 1 gives a bar 17 pixels high, and silence still leaves one of 1.5. Bars
        // without a colour of their own stay grey.
        const float halfHeight = std::max(8.5f * entry.analysis->bars[bar], 0.75f);
        g.setColour(isColoured && bar < colours.size() ? juce::Colour(colours[bar]) : withAlpha(kLines, 0xe6));
        g.fillRoundedRectangle(left + static_cast<float>(bar * kBarPitch), kBarsMiddleY - halfHeight, 2.0f,
                               2.0f * halfHeight, 1.0f);
    }

    // The bars cover what is played, which for a long file is only its beginning.
    if (playPosition && entry.seconds > 0.0)
    {
        // A zero length is kept out above, as it would be divided by. With 3 of 4 seconds played,
        // and a limit no shorter than that, the line stands three quarters along; a position past
        // the end stays at the end.
        const double share = std::min(*playPosition / std::min(entry.seconds, ZOR_Sample::kLongestSeconds), 1.0);
        g.setColour(kBrightText);
        g.fillRect(left + width * static_cast<float>(share), kBarsMiddleY - 9.0f, 1.5f, 19.0f);
    }
}
} // namespace zor::browser
