#pragma once

#include "library/browser/BrowserEntry.h"

#include <juce_graphics/juce_graphics.h>

namespace zor::browser
{
/** The columns of a row in the sample list. */
struct RowColumns
{
    static constexpr int kRowHeight = 68;

    explicit RowColumns(int listWidth);

    juce::Rectangle<int> whole, play, name, key, length, star, menu;
};

/** One row of the sample list as it looks at a moment. */
struct SampleRow
{
    void paint(juce::Graphics& g) const;

    const BrowserEntry& entry;
    RowColumns columns;
    int number;
    bool isCurrent, isSelected, isHovered, isPlaying;
    std::optional<double> playPosition;  ///< in seconds
    std::optional<juce::String> tagLine; ///< takes the place of the bars while the row rests

private:
    void paintPlayColumn(juce::Graphics& g) const;
    void paintButtons(juce::Graphics& g) const;
    void paintBars(juce::Graphics& g) const;
};
} // namespace zor::browser
