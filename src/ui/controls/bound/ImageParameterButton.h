#pragma once

#include "params/ParameterBinding.h"
#include "ui/controls/FadingComponent.h"
#include "ui/controls/HoverHelp.h"
#include "ui/controls/Icon.h"

/** A small icon with a caption beside it, grey while off and coloured while on. */
class ZOR_ImageParameterButton : public juce::Button, public zor::HoverHelp, public ZOR_FadingComponent
{
public:
    enum class Layout
    {
        iconFirst,
        textFirst,
        framed ///< text first, inside an outline
    };

    /** A plain button, whose owner sets `onClick`. */
    ZOR_ImageParameterButton(ZOR_EditorInterface& editor, juce::Colour onColour, zor::Icon image,
                             const juce::String& text, Layout arrangement, Help tip = Help::none);

    /** A switch for a parameter. A click sets the parameter first and then calls `onClick`, if there is one. */
    ZOR_ImageParameterButton(ZOR_EditorInterface& editor, Param index, juce::Colour onColour, zor::Icon image,
                             const juce::String& text, Layout arrangement, Help tip = Help::none);

    int iconInset = 0; ///< extra margin above and below the icon
    float iconScale = 1.0f;

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;
    void clicked() override;
    void fadeChanged() override { repaint(); }

    const ZOR_ParameterManager& parameters;
    const juce::Colour colour;
    const zor::Icon icon;
    const Layout layout;
    std::optional<zor::ParameterBinding> binding;
};
