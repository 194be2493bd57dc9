#pragma once

#include "library/browser/BrowserFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor::browser
{
/** A line of chips that show and switch the filter's `selectedChips`. It scrolls sideways when they do not fit. */
class ChipStrip final : public juce::Component
{
public:
    enum class Kind
    {
        types,
        styles
    };

    ChipStrip(Kind kind, const BrowserFilter& shownFilter);

    std::function<void(const juce::String& value)> onChipClicked;

    void scrollToStart() { scrollTo(0); }

    /** Where a chip is now; empty when the strip has no such chip. */
    juce::Rectangle<int> getChipBounds(const juce::String& value) const;

private:
    struct Chip
    {
        juce::String label, value;
        juce::Range<int> span{}; ///< before scrolling

        bool hasStar() const { return value == kFavouritesChip; }
    };

    void paint(juce::Graphics& g) override;
    void resized() override { scrollTo(scrollOffset); }
    void mouseMove(const juce::MouseEvent& event) override { setHoveredChip(chipAt(event.x)); }
    void mouseExit(const juce::MouseEvent&) override { setHoveredChip(nullptr); }
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    static std::vector<Chip> chipsOf(Kind kind);
    void layoutChips();
    void paintChip(juce::Graphics& g, const Chip& chip) const;
    void paintArrow(juce::Graphics& g, float edge, float inwards) const;

    const Chip* chipAt(int x) const;
    void setHoveredChip(const Chip* chip);
    int getLargestOffset() const { return std::max(chips.back().span.getEnd() - getWidth(), 0); }
    void scrollTo(int offset);

    const BrowserFilter& filter;
    const bool primaryStrip;
    const float fontHeight;
    std::vector<Chip> chips;
    const Chip* hoveredChip = nullptr;
    int scrollOffset = 0;
};
} // namespace zor::browser
