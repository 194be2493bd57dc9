#pragma once

#include "params/ParameterBinding.h"
#include "ui/controls/HoverHelp.h"
#include "ui/controls/Icon.h"

/** A pad with one captioned handle. Its height sets a level; its place across, if it has one, a second parameter. */
class ZOR_XYParamControl : public juce::Component, public zor::HoverHelp
{
public:
    ZOR_XYParamControl(ZOR_EditorInterface& editor, const juce::String& caption, Param vertical,
                       std::optional<Param> horizontal, Help tip = Help::none);

    juce::Rectangle<float> getHandleBounds() const;

private:
    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& event) override { setHover(getHandleBounds().contains(event.position)); }
    void mouseExit(const juce::MouseEvent&) override { setHover(false); }
    void mouseDown(const juce::MouseEvent& event) override { mouseMove(event); }
    void mouseDrag(const juce::MouseEvent& event) override;

    /** Where the centre of the handle can go. */
    juce::Rectangle<float> getTravel() const;
    void setHover(bool isOverHandle);

    const float handleWidth;
    bool handleHover = false;
    zor::Icon horizontalArrows{ArtworkData::arrows_horizontal_svg};
    zor::Icon verticalArrows{ArtworkData::arrows_vertical_svg};
    zor::ParameterBinding yParameter;
    std::optional<zor::ParameterBinding> xParameter;
};
