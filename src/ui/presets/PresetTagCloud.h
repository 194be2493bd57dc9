#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/presets/NewBankOverlay.h"
#include "ui/presets/PackDialogs.h"
#include "ui/presets/TagButton.h"

/** The chips that filter the preset list: one for each bank and one for the favourites. It grows downwards to hold
    them, and so belongs in a viewport. */
class ZOR_PresetTagCloud : public juce::Component
{
public:
    ZOR_PresetTagCloud(ZOR_EditorInterface& editor, zor::PackDialogs& dialogs);

    /** Brings the chips into step with the bank folders and the selected tags. */
    void refresh();

    void showNewBankOverlay() { newBankOverlay.fadeIn(); }

private:
    void paint(juce::Graphics& g) override;
    void resized() override { newBankOverlay.setBounds(getLocalBounds()); }

    juce::StringArray getTags() const;
    void addTagButton(const juce::String& tag);
    void flowChips();
    void showChipMenu(ZOR_TagButton& chip);
    void addBank(const juce::String& name);

    ZOR_PresetManager& presets;
    zor::PackDialogs& packDialogs;

    juce::OwnedArray<ZOR_TagButton> chips;
    ZOR_NewBankOverlay newBankOverlay{[this](const juce::String& name) { addBank(name); }};
};
