/*
 * Draws a row of chips and turns presses and wheel movements into chip clicks or sideways
 * scrolling. The chips are laid out once, at construction, in coordinates that ignore scrolling;
 * the scroll offset is subtracted to draw them and added to find the one under the pointer. Which
 * chips are selected is not stored here but read from the filter at each paint, so the click
 * callback has to change the filter itself. The list of chips must not change after construction,
 * since the hovered chip is a pointer into it.
 */
#include "ui/samples/browser/ChipStrip.h"

#include "analysis/SoundVocabulary.h"
#include "ui/samples/browser/Drawing.h"

namespace zor::browser
{
namespace
{
constexpr int kStarWidth = 18;
constexpr int kArrowWidth = 28;
constexpr int kFadeWidth = 58;
constexpr float kShareScrolledByArrow = 0.6f;
constexpr float kPixelsPerWheelUnit = 200.0f;
} // namespace

// The filter is kept by reference and must outlive the strip. `fontHeight` reads `primaryStrip`,
// so that member has to stay declared before it.
ChipStrip::ChipStrip(Kind kind, const BrowserFilter& shownFilter)
    : filter(shownFilter),
      primaryStrip(kind == Kind::types),
      fontHeight(primaryStrip ? 16.0f : 17.0f),
      chips(chipsOf(kind))
{
    setTitle(primaryStrip ? "Types" : "Styles");
    layoutChips();
}

std::vector<ChipStrip::Chip> ChipStrip::chipsOf(Kind kind)
{
    if (kind == Kind::types)
        return {{"Favorites", kFavouritesChip}, {"808s", type::k808},    {"Kicks", type::kKick},
                {"Clicks", type::kClick},       {"Synth", type::kSynth}, {"Noise", type::kNoise}};

    std::vector<Chip> styles;
    for (const juce::String value : {style::kDistorted, style::kDark, style::kBright, kShortLength, kLongLength,
                                     style::kHard, style::kSoft, style::kDeep, kRecentChip})
        styles.push_back({value.toLowerCase(), value});
    return styles;
}

void ChipStrip::layoutChips()
{
    const int padding = primaryStrip ? 26 : 24;
    const int gap = primaryStrip ? 8 : 7;

    int x = 0;
    for (auto& chip : chips)
    {
        // In the types strip, a label 40 wide gives the span 0 to 66 and the next chip starts at
        // 74. A star would widen the first to 84.
        chip.span = {x, x + textWidth(chip.label, fontHeight) + padding + (chip.hasStar() ? kStarWidth : 0)};
        x = chip.span.getEnd() + gap;
    }
}

juce::Rectangle<int> ChipStrip::getChipBounds(const juce::String& value) const
{
    const auto chip = std::ranges::find(chips, value, &Chip::value);
    if (chip == chips.end())
        return {};
    return {chip->span.getStart() - scrollOffset, 0, chip->span.getLength(), getHeight()};
}

void ChipStrip::paint(juce::Graphics& g)
{
    for (const auto& chip : chips)
        paintChip(g, chip);

    // The arrows are painted after the chips, which they cover, and each appears only while there
    // is something to scroll to on its side.
    if (scrollOffset < getLargestOffset())
        paintArrow(g, static_cast<float>(getWidth()), -1.0f);
    if (scrollOffset > 0)
        paintArrow(g, 0.0f, 1.0f);
}

void ChipStrip::paintChip(juce::Graphics& g, const Chip& chip) const
{
    auto area = getChipBounds(chip.value);
    const auto box = area.toFloat().reduced(0.5f);
    const float corner = primaryStrip ? 0.5f * box.getHeight() : 5.0f;
    const bool isSelected = filter.selectedChips.contains(chip.value);
    // This compares addresses, so `chip` must be the element of `chips` itself and not a copy.
    const bool isHovered = &chip == hoveredChip;

    if (isSelected || isHovered)
    {
        g.setColour(isSelected ? kColourSamplerOrange : white(0x12));
        g.fillRoundedRectangle(box, corner);
    }
    if (!isSelected)
    {
        g.setColour(primaryStrip ? withAlpha(kText, 0xbf) : kLines);
        g.drawRoundedRectangle(box, corner, 1.0f);
    }

    const auto restingColour = isHovered || primaryStrip ? kBrightText : kText.brighter(0.2f);
    const auto colour = isSelected ? kPanelFill : restingColour;
    if (chip.hasStar())
    {
        g.setColour(colour);
        drawStar(g, {static_cast<float>(area.getX() + kStarWidth), box.getCentreY()}, 2.7f, 6.2f, isSelected);
        // The star and padding added 18 + 26 = 44 to the label's width; trimming 39 leaves the
        // text 5 to spare.
        area = area.withTrimmedLeft(28).withTrimmedRight(11);
    }
    drawText(g, chip.label, area, fontHeight, colour, juce::Justification::centred);
}

/** The chips fade out under it. `inwards` is the sign of the way from `edge` into the strip. */
void ChipStrip::paintArrow(juce::Graphics& g, float edge, float inwards) const
{
    // Mirrors one drawing for both ends. In a strip 300 wide, the chevron's tip at distance 7 lies
    // at x = 7 on the left and at 293 on the right.
    const auto at = [&](float distance, float y) { return juce::Point(edge + inwards * distance, y); };
    const auto height = static_cast<float>(getHeight());
    const float middle = 0.5f * height;

    // The card's colour is solid for the arrow's 28 pixels, the same width that takes presses, and
    // fades to nothing at 58.
    g.setGradientFill({kCard, at(kArrowWidth, 0.0f), kCard.withAlpha(0.0f), at(kFadeWidth, 0.0f), false});
    // A rectangle made from two points sorts its corners, so this also holds at the right edge,
    // where the second point lies further left.
    g.fillRect(juce::Rectangle(at(0.0f, 0.0f), at(kFadeWidth, height)).getSmallestIntegerContainer().expanded(1));
    g.setColour(kBrightText);
    drawChevron(g, at(13.0f, middle - 6.0f), at(7.0f, middle), at(13.0f, middle + 6.0f), 1.8f);
}

void ChipStrip::mouseDown(const juce::MouseEvent& event)
{
    // The arrows are tested before the chips because they lie over them. In a strip 300 wide, one
    // press scrolls by 180, or less where the end is nearer.
    const int step = juce::roundToInt(kShareScrolledByArrow * static_cast<float>(getWidth()));
    if (event.x >= getWidth() - kArrowWidth && scrollOffset < getLargestOffset())
        scrollTo(scrollOffset + step);
    else if (event.x < kArrowWidth && scrollOffset > 0)
        scrollTo(scrollOffset - step);
    else if (const auto* chip = chipAt(event.x))
    {
        onChipClicked(chip->value);
        repaint();
    }
}

void ChipStrip::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // With nothing to scroll, the wheel goes on to the parent, so that a surrounding view can
    // still use it.
    if (getLargestOffset() == 0)
        return Component::mouseWheelMove(event, wheel);

    // The stronger axis wins, so an ordinary vertical wheel scrolls the strip too. A delta of 0.5
    // moves 100 pixels back towards the start.
    const float delta = std::abs(wheel.deltaX) > std::abs(wheel.deltaY) ? wheel.deltaX : wheel.deltaY;
    scrollTo(scrollOffset - juce::roundToInt(delta * kPixelsPerWheelUnit));
}

const ChipStrip::Chip* ChipStrip::chipAt(int x) const
{
    // A point in the gap between two chips belongs to neither and gives null.
    const auto chip = std::ranges::find_if(chips, [&](auto& each) { return each.span.contains(x + scrollOffset); });
    return chip != chips.end() ? &*chip : nullptr;
}

void ChipStrip::setHoveredChip(const Chip* chip)
{
    if (std::exchange(hoveredChip, chip) != chip)
        repaint();
}

void ChipStrip::scrollTo(int offset)
{
    // `resized` passes the present offset through here again: a wider strip has a smaller largest
    // offset, and the clamp pulls the chips back so that no room is left empty after the last one.
    scrollOffset = std::clamp(offset, 0, getLargestOffset());
    repaint();
}
} // namespace zor::browser
