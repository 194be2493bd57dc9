/*
 * Puts the processor's scope inside itself as a child, sets its size and colours once, and hands
 * each tick on to the scope's own refresh.
 */
#pragma once

#include "metering/TriggeredScope.h"
#include "ui/controls/LiveDisplay.h"
#include "ui/controls/Palette.h"

/** Shows the oscilloscope, which belongs to the processor, and keeps it moving. */
class ZOR_AudioScope : public juce::Component, public zor::LiveDisplay
{
public:
    explicit ZOR_AudioScope(ZOR_EditorInterface& editor)
        : LiveDisplay(*this, kPeriodMs), scope(editor.getProcessorInterface().getScope())
    {
        setSize(290, 110);
        scope.setBounds(getLocalBounds().reduced(1, 0));
        scope.setTraceColour(kColourSynthGreen);
        scope.setVerticalZoomFactor(0.35f);
        addAndMakeVisible(scope);
    }

private:
    static constexpr int kPeriodMs = 25;

    bool refresh() override { return scope.refresh(); }

    /* Borrowed, so the scope has to outlive this display. */
    zor::TriggeredScope& scope;
};
