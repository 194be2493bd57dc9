#pragma once

#include "presets/PresetManager.h"
#include "ui/controls/buttons/ImageButtons.h"
#include "ui/presets/PresetListBoxLabel.h"

/** One row of the preset list: the bank's cover, the preset's name, the bank's name and the star. The list reuses it
    for whichever row scrolls into its place. */
class ZOR_PresetListBoxComponent : public juce::Component
{
public:
    explicit ZOR_PresetListBoxComponent(ZOR_PresetManager& manager);

    void show(int listRow, const ZOR_Preset& listed, const juce::Image& cover, bool isSelected);
    void showPresetRowMenu();

private:
    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override;

    void toggleFavourite();
    void rename();
    void deletePreset();

    ZOR_PresetManager& presets;

    int row = -1;
    ZOR_Preset preset;
    juce::Image bankImage;
    bool selected = false;

    ZOR_PresetListBoxLabel nameLabel;
    ZOR_PresetFavoriteButton star;
};
