/*
 * Builds a row of number boxes from one table and swaps it for a single stretch length box when
 * the stretch is on. The constructor fills the displays in table order and setMode walks both by
 * the same index, so the two have to stay in step. Marker boxes send their values through a
 * snapping filter.
 */
#include "ui/samples/editor/MarkerDisplays.h"

#include "interfaces/LevelManagerInterface.h"
#include "ui/controls/Lines.h"
#include "ui/controls/Placement.h"
#include "ui/samples/editor/Snapping.h"

namespace zor
{
namespace
{
constexpr int kRowY = 4;

struct Row
{
    Param index;
    const char* caption;
    int x;
    // A reference, so a row has to name a colour that outlives the table.
    const juce::Colour& colour;
    Help tip;
    bool snaps;
    // Such a box stays in the row while the loop is off, but takes no clicks.
    bool needsLoop;
};

// clang-format off
const Row kRows[] = {
    {Param::samplerStart,     "start",  20, kColourAccentYellow, Help::sampleStart,   true,  false},
    {Param::samplerEnd,       "end",    70, kColourAccentYellow, Help::sampleEnd,     true,  false},
    {Param::samplerLoopStart, "start", 140, kColourAccentYellow, Help::loopStart,     true,  true},
    {Param::samplerLoopEnd,   "end",   190, kColourAccentYellow, Help::loopEnd,       true,  true},
    {Param::samplerCrossfade, "xfade", 240, kColourAccentYellow, Help::loopCrossfade, false, true},
    {Param::samplerFadeIn,    "in",    310, kColourAccentBlue,   Help::sampleFadeIn,  false, false},
    {Param::samplerFadeOut,   "out",   360, kColourAccentBlue,   Help::sampleFadeOut, false, false}};
// clang-format on

constexpr std::array kSeparatorXs{124, 296};
} // namespace

MarkerDisplays::MarkerDisplays(ZOR_EditorInterface& editor)
    : stretchLengthDisplay(editor, Param::samplerStretchLength, "length", kColourAccentYellow, NumberLayout::medium,
                           Help::stretchLength)
{
    for (const auto& row : kRows)
    {
        auto& display = *displays.add(std::make_unique<ZOR_NumberDisplaySlider>(
            editor, row.index, row.caption, row.colour, NumberLayout::medium, row.tip));
        place(*this, display, row.x, kRowY);

        if (row.snaps)
            display.value.valueFilter = [&editor, index = row.index](float wanted)
            {
                // The sample is asked for on each call, since it can change after the box was
                // built. Without one the wanted value passes unchanged.
                const auto sample = editor.getLevelManager().getCurrentSample();
                const float now = editor.getParameterManager().getParameter(index).getValue();
                return sample != nullptr ? snapToCandidatePoint(*sample, now, wanted) : wanted;
            };
    }
    // Starts at the same place as the first box of the table, which is hidden whenever this one
    // shows.
    place(*this, stretchLengthDisplay, stretchLengthDisplay.getBounds().withPosition(20, kRowY).withWidth(66));
}

void MarkerDisplays::setMode(bool loopIsOn, bool stretchIsOn)
{
    for (int i = 0; const auto& row : kRows)
    {
        auto& display = *displays[i++];
        // With the loop off, the loop's start, end and crossfade get a fade of 1 and ignore the
        // mouse, while the other boxes stay usable.
        const bool isUsable = loopIsOn || !row.needsLoop;
        display.setVisible(!stretchIsOn);
        display.setFade(isUsable ? 0.0f : 1.0f);
        display.setInterceptsMouseClicks(isUsable, isUsable);
    }
    stretchLengthDisplay.setVisible(stretchIsOn);
    // The separators are drawn by this component and not by the boxes, so they need a repaint of
    // their own when the mode changes.
    repaint();
}

void MarkerDisplays::paint(juce::Graphics& g)
{
    g.setColour(kColourLine);
    if (!stretchLengthDisplay.isVisible())
        for (const int x : kSeparatorXs)
            fillLine(g, {x, 0, 1, getHeight()});
}
} // namespace zor
