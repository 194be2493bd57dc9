/*
 * Draws a cursor over the waveform at the sampler's play position. Each refresh reads the
 * position, smooths it and maps it through the waveform's own axis, so the cursor keeps to that
 * view's window and stretch. The engine and the view are held by reference and have to outlive the
 * overlay.
 */
#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "ui/controls/Lines.h"
#include "ui/controls/LiveDisplay.h"
#include "ui/controls/Palette.h"
#include "ui/samples/editor/PositionSmoother.h"
#include "ui/samples/editor/WaveformView.h"

/** The thin cursor that follows the sampler across the waveform. It repaints only where it was and where it is. */
class ZOR_PlayPositionOverlay : public juce::Component, public zor::LiveDisplay
{
public:
    ZOR_PlayPositionOverlay(ZOR_EditorInterface& editor, const ZOR_WaveformView& waveform)
        : LiveDisplay(*this, kFrameMs), engine(editor.getLevelManager()), view(waveform)
    {
        setInterceptsMouseClicks(false, false);
    }

private:
    static constexpr int kFrameMs = 16;
    static constexpr int kCursorWidth = 2;

    bool refresh() override
    {
        const double position =
            smoother.next(engine.getSamplerPlayPosition(), juce::Time::getMillisecondCounterHiRes());
        /* The position is a share of the sample: 0.25 of 8 seconds is 2 seconds, which the axis
           turns into a pixel. */
        const int x = juce::roundToInt(view.getAxis().timeToX(position * view.getLengthSeconds()));
        /* Without a sample the rectangle is empty, which takes the cursor off the waveform. */
        const auto latest =
            view.getSample() != nullptr ? juce::Rectangle(x - 1, 0, kCursorWidth, getHeight()) : juce::Rectangle<int>();

        /* The old place is copied before the update overwrites it, because both places have to be
           repainted. */
        if (const auto before = cursor; zor::update(cursor, latest))
        {
            repaint(before);
            repaint(cursor);
        }
        return position > 0.0;
    }

    void paint(juce::Graphics& g) override
    {
        g.setColour(kColourSamplerOrange);
        zor::fillLine(g, cursor);
    }

    const ZOR_LevelManagerInterface& engine;
    const ZOR_WaveformView& view;
    zor::PositionSmoother smoother;
    juce::Rectangle<int> cursor;
};
