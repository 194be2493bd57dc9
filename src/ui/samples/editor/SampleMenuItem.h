/*
 * Declares a menu entry that stays usable while its buttons are clicked: it remembers the id it
 * has taken from its menu item and the highlight it last painted.
 */
#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "library/SampleDescriptor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A sample in the classic menu, with a speaker that plays it and a star. Neither closes the menu. */
class ZOR_SampleMenuItem : public juce::PopupMenu::CustomComponent
{
public:
    ZOR_SampleMenuItem(ZOR_LevelManagerInterface& levelManager, const ZOR_SampleDescriptor& sample,
                       juce::File sampleFile, bool isFavourite);

private:
    class IconButton : public juce::Button
    {
    public:
        enum class Kind
        {
            speaker,
            star
        };

        IconButton(Kind icon, const juce::String& tip);

    private:
        void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;

        const Kind kind;
    };

    void paint(juce::Graphics& g) override;
    void resized() override;
    void getIdealSize(int& width, int& height) override;
    void holdMenuOpen();
    void previewWhenReachedByKey();

    /* Held by reference, so it has to outlive the menu the item is shown in. */
    ZOR_LevelManagerInterface& engine;
    const juce::File file;
    IconButton previewButton{IconButton::Kind::speaker, "Play this sample"};
    IconButton favouriteButton{IconButton::Kind::star, "Favorite"};
    bool wasHighlighted = false;
    /* Zero while the menu item has its own id; otherwise the id to give back once neither button
       is in use. */
    int heldItemId = 0;
};
