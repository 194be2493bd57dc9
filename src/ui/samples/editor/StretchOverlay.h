#pragma once

#include "params/ParameterBinding.h"
#include "ui/controls/HoverHelp.h"
#include "ui/samples/editor/WaveformView.h"

/** Shows the steady body that a stretch lengthens, and tells the view how to draw it. Its split line, where the body
    starts, is dragged by whole cycles; everywhere else the mouse goes through. */
class ZOR_StretchOverlay : public juce::Component, private zor::HoverHelp, private ZOR_MessageListener
{
public:
    ZOR_StretchOverlay(ZOR_EditorInterface& editor, ZOR_WaveformView& waveform);

private:
    void paint(juce::Graphics& g) override;
    bool hitTest(int x, int) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override { split.resetToDefault(); }
    void messageReceived(const ZOR_Message&) override { update(); }

    bool isStretching() const { return stretchOn.getValue() > 0.5f && view.getSample() != nullptr; }

    /** Null unless the stretch is on and has a body to work on. */
    const zor::CycleAnalysis* analysisShiftedBy(int cycles) const;
    void update();

    ZOR_WaveformView& view;
    std::optional<ZOR_WaveformView::Stretch> body;
    zor::ParameterBinding stretchOn, length, split;
    MessageSubscription windowMessages{view, *this, Delivery::synchronous};
};
