#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "params/ParameterBinding.h"
#include "ui/controls/HoverHelp.h"
#include "ui/controls/LiveDisplay.h"
#include "ui/controls/bound/LevelScale.h"

#include <vector>

/** The compressor's input level and gain change, scrolling to the right at a column a tick, under a threshold that
    is dragged up and down. */
class ZOR_CompressorVisualizer : public juce::Component, public zor::HoverHelp, public zor::LiveDisplay
{
public:
    explicit ZOR_CompressorVisualizer(ZOR_EditorInterface& editor);

private:
    struct Column
    {
        float levelY;
        float gainY;
        bool operator==(const Column&) const = default;
    };

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDrag(const juce::MouseEvent& event) override;
    bool refresh() override;

    float valueToPixelRow(float decibels) const;
    Column readColumn() const;
    void paintHistory(juce::Graphics& g) const;
    void paintThreshold(juce::Graphics& g) const;

    const ZOR_LevelManagerInterface& engine;
    std::vector<Column> history; ///< the newest first
    zor::ParameterBinding threshold;
};
