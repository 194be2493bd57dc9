#pragma once

#include "ui/controls/Icon.h"

/** An icon that lights up under the pointer. */
class ZOR_ImageButton : public juce::Button
{
public:
    /** With `fit` the icon is scaled into the button; without, it is centred at its own size. */
    ZOR_ImageButton(zor::Icon image, const juce::String& name, juce::Colour tint, bool fit)
        : Button(name), icon(std::move(image)), colour(tint), fitToBounds(fit)
    {
    }

    juce::Point<int> offset; ///< moves an icon that is drawn at its own size

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;

    zor::Icon icon;
    juce::Colour colour;
    bool fitToBounds;
};

/** The wordmark. It looks the same whatever the pointer does. */
class ZOR_LogoButton : public juce::Button
{
public:
    ZOR_LogoButton() : Button("Quarvo") {}

private:
    void paintButton(juce::Graphics& g, bool, bool) override;

    zor::Icon logo{ArtworkData::wordmark_svg};
};

/** The star of a row in the preset list. */
class ZOR_PresetFavoriteButton : public juce::Button
{
public:
    ZOR_PresetFavoriteButton() : Button("Favorite") {}

    bool favourite = false;

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;

    zor::Icon icon{ArtworkData::star_svg};
};
