/*
 * Samples two compressor levels on each tick, turns them into pixel rows and keeps one column of
 * them for each pixel of width. refresh pushes the new column in at the front, and paint draws the
 * front at the left edge, then the threshold on top. Since rows are stored rather than decibels, a
 * resize starts the history afresh.
 */
#include "ui/main/displays/CompressorVisualizer.h"

#include "ui/controls/Lines.h"
#include "ui/controls/Text.h"

namespace
{
constexpr int kPeriodMs = 50;
constexpr float kMargin = 10.0f;
constexpr int kHandleWidth = 60;
constexpr int kHandleHeight = 20;
const juce::Colour kColourGainTrace{0xff666768};
} // namespace

ZOR_CompressorVisualizer::ZOR_CompressorVisualizer(ZOR_EditorInterface& editor)
    : HoverHelp(*this, &editor, Help::compressorThreshold),
      LiveDisplay(*this, kPeriodMs),
      engine(editor.getLevelManager()),
      threshold(editor.getParameterManager(), Param::compressorThreshold, [this](auto) { repaint(); })
{
}

float ZOR_CompressorVisualizer::valueToPixelRow(float decibels) const
{
    return zor::LevelScale(threshold.parameter, kMargin, static_cast<float>(getHeight()) - kMargin).toY(decibels);
}

ZOR_CompressorVisualizer::Column ZOR_CompressorVisualizer::readColumn() const
{
    const auto rowOf = [this](DisplayValue id)
    { return zor::toVisibleStep(valueToPixelRow(engine.getModuleDisplayValue(Module::compressor, id))); };
    return {rowOf(DisplayValue::compressorInputDb), rowOf(DisplayValue::compressorGainDb)};
}

void ZOR_CompressorVisualizer::resized()
{
    history.assign(static_cast<size_t>(getWidth()), readColumn());
}

bool ZOR_CompressorVisualizer::refresh()
{
    const auto newest = readColumn();
    // A steady level still has to shift until the older, different columns have left at the right
    // edge. With {a, a, b} and a new a, one more shift drops the b, and the next tick reports no
    // change. An empty history also stops here, before front() is used.
    if (std::ranges::all_of(history, [&](const Column& column) { return column == newest; }))
        return false;

    std::shift_right(history.begin(), history.end(), 1);
    history.front() = newest;
    repaint();
    return true;
}

void ZOR_CompressorVisualizer::mouseDrag(const juce::MouseEvent& event)
{
    // The drag covers the full height, without the margins that valueToPixelRow keeps.
    const zor::LevelScale wholeHeight(threshold.parameter, 0.0f, static_cast<float>(getHeight()));
    threshold.setValue(wholeHeight.toNormalised(event.position.y));
}

void ZOR_CompressorVisualizer::paint(juce::Graphics& g)
{
    paintHistory(g);
    paintThreshold(g);
}

void ZOR_CompressorVisualizer::paintHistory(juce::Graphics& g) const
{
    const auto bottom = static_cast<float>(getHeight());
    juce::RectangleList<float> levels, trace;
    for (size_t index = 0; index < history.size(); ++index)
    {
        const auto x = static_cast<float>(index);
        const auto& column = history[index];
        // Spans from this row to the left neighbour's, so that a jump stays joined: rows 20 and 26
        // give a bar from 20 that is 7 high. Column 0 is its own neighbour and gets one pixel.
        const auto step = juce::Range<float>::between(column.gainY, history[index > 0 ? index - 1 : 0].gainY);
        levels.addWithoutMerging({x, column.levelY, 1.0f, bottom - column.levelY});
        trace.addWithoutMerging({x, step.getStart(), 1.0f, step.getLength() + 1.0f});
    }

    g.setColour(kColourTrackDark);
    g.fillRectList(levels);
    g.setColour(kColourGainTrace);
    g.fillRectList(trace);
}

void ZOR_CompressorVisualizer::paintThreshold(juce::Graphics& g) const
{
    const auto y = static_cast<int>(valueToPixelRow(threshold.getRealValue()));
    const auto handle = juce::Rectangle(kHandleWidth, kHandleHeight).withCentre({getWidth() / 2, y});

    g.setColour(kColourAccentYellow);
    // Each half stops at the outline, which is inset by a pixel: at a width of 200 the handle
    // spans 70 to 130, and the line breaks between 71 and 129.
    zor::fillLine(g, {0, y, handle.getX() + 1, 1});
    zor::fillLine(g, {handle.getRight() - 1, y, getWidth() - handle.getRight() + 1, 1});
    g.drawRoundedRectangle(handle.reduced(1).toFloat(), kHandleHeight / 2.0f - 1.0f, 0.75f);
    zor::drawCaption(g, "threshold", handle, juce::Colours::white, juce::Justification::centred);

    const bool isNearTop = y < 13;
    zor::drawCaption(g, juce::String(static_cast<int>(threshold.getRealValue())) + " dB",
                     {4, isNearTop ? y - 1 : y - 17, 40, 18}, juce::Colours::white, juce::Justification::left,
                     LookAndFeel_ZOR::getTextFont12());
}
