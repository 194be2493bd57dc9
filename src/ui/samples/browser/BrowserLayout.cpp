/*
 * Works out the sample browser's rectangles by cutting strips off one shrinking area, first from
 * the top and then from the bottom. The list gets what remains, so the order of the cuts is the
 * order on screen.
 */
#include "ui/samples/browser/BrowserLayout.h"

namespace zor::browser
{
// A panel of 700 by 600 gives a card of 560 by 560; one under 40 gives size 0, not a negative one.
BrowserLayout::BrowserLayout(juce::Rectangle<int> panel)
    : card(panel.withSizeKeepingCentre(std::clamp(panel.getWidth() - 40, 0, 560),
                                       std::clamp(panel.getHeight() - 40, 0, 800)))
{
    auto header = card.withHeight(50).withTrimmedRight(14);
    closeButton = header.removeFromRight(32);
    gearButton = header.removeFromRight(32);

    auto rest = card.reduced(24, 0);
    // The gap is cut off with the row but left out of the result: `takeRow(46, 16)` uses up 62 and
    // returns 46.
    const auto takeRow = [&rest](int height, int gapBelow)
    { return rest.removeFromTop(height + gapBelow).withTrimmedBottom(gapBelow); };

    title = takeRow(50, 0);
    searchField = takeRow(46, 16);
    auto tabs = takeRow(40, 16);
    separator = takeRow(1, 16);
    typeStrip = takeRow(30, 12);
    styleStrip = takeRow(30, 16);
    statusRow = takeRow(22, 14);

    allTab = tabs.removeFromRight(100);
    tabs.removeFromRight(10);
    // On a card 560 wide, 402 remain here, and both tabs come out 196 wide.
    userTab = tabs.removeFromLeft(std::max(tabs.getWidth() - 10, 0) / 2);
    factoryTab = tabs.withTrimmedLeft(10);

    auto headers = statusRow.withTrimmedRight(82);
    lengthHeader = headers.removeFromRight(54);
    keyHeader = headers.withTrimmedRight(14).removeFromRight(34);

    rest.removeFromBottom(12);
    waveform = rest.removeFromBottom(46);
    rest.removeFromBottom(4);
    footerName = rest.removeFromBottom(24);
    footerCaption = rest.removeFromBottom(20);
    rest.removeFromBottom(8);
    footer = card.withTop(rest.getBottom());

    // The scroll bar lies in the margin.
    list = rest.withWidth(rest.getWidth() + 14);
}
} // namespace zor::browser
