#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "params/ParameterBinding.h"
#include "ui/controls/LiveDisplay.h"
#include "ui/controls/bound/LevelScale.h"
#include "ui/controls/bound/ValueBubble.h"

/** The output's meters and the limiter's gain reduction, with a bar that sets the output level and a triangle that
    sets the limiter's threshold. A right click offers a layer of peak levels behind the meters. */
class ZOR_ParameterLimiterSlider : public juce::Component, private zor::LiveDisplay
{
public:
    explicit ZOR_ParameterLimiterSlider(ZOR_EditorInterface& editor);

private:
    enum class Handle
    {
        output,
        threshold,
        none
    };

    /** The rows that the left and the right bar reach. */
    using Rows = std::array<int, 2>;

    struct Meters
    {
        Rows level, peak, gainReduction;
        bool operator==(const Meters&) const = default;
    };

    void paint(juce::Graphics& g) override;
    void resized() override { meters = readMeters(); }
    void mouseMove(const juce::MouseEvent& event) override { setHoverArea(hitArea(event.getPosition())); }
    void mouseExit(const juce::MouseEvent&) override { setHoverArea(Handle::none); }
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent&) override { bubble.hide(); }
    void mouseDoubleClick(const juce::MouseEvent&) override;
    bool refresh() override;

    zor::LevelScale getScale() const;
    int getRow(float decibels) const { return static_cast<int>(getScale().toY(decibels)); }
    bool isLimiterOn() const;
    Meters readMeters() const;
    Handle hitArea(juce::Point<int> position) const;
    void setHoverArea(Handle area);
    void showMeteringMenu();
    void followOutputLevel();

    void paintLevels(juce::Graphics& g, const Rows& rows, float brightness) const;
    void paintGainReduction(juce::Graphics& g) const;
    void paintHandles(juce::Graphics& g) const;

    ZOR_EditorInterface& editor;
    zor::ParameterBinding output;
    zor::ParameterBinding threshold;
    ZOR_PopupDisplayComponent bubble;
    Meters meters{};
    Handle dragTarget = Handle::none;
    Handle hoverArea = Handle::none;
    bool peakMetering;
};
