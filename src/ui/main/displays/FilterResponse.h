#pragma once

#include "params/ParameterBinding.h"
#include "ui/controls/HoverHelp.h"

/** The filter's response over eleven octaves from 5 Hz. A drag anywhere in it sets the cutoff across and the
    resonance up and down. */
class ZOR_FilterResponse : public juce::Component, public zor::HoverHelp
{
public:
    explicit ZOR_FilterResponse(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
    void resized() override { updateCurve(); }
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent&) override { setHover(false); }
    void mouseDrag(const juce::MouseEvent& event) override;

    void updateCurve();
    void traceCurve(bool isLowPass);
    void setHover(bool isNearHandle);
    juce::Point<float> getHandlePosition() const;
    juce::Rectangle<float> getHandleBounds() const;

    /** The row of the response in each column, from the left edge on. Enough for a graph 736 pixels wide. */
    std::array<float, 800> rows{};
    int pointCount = 0;
    juce::Path curve;
    bool isHandleHovered = false;
    zor::ParameterBinding cutoff;
    zor::ParameterBinding resonance;
    zor::ParameterBinding type;
};

/** The response in its captioned frame. */
class ZOR_FilterResponseContainer : public juce::Component
{
public:
    explicit ZOR_FilterResponseContainer(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;

    ZOR_FilterResponse response;
};
