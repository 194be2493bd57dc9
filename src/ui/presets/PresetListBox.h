#pragma once

#include "interfaces/EditorInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

/** The preset manager's filtered list. When the user selects a row, its preset is requested. */
class ZOR_PresetListBox : private juce::ListBoxModel, public juce::ListBox
{
public:
    explicit ZOR_PresetListBox(ZOR_EditorInterface& editor);

    /** Reads the list and the covers again, and selects the current preset's row without loading it. */
    void refresh();

private:
    void paint(juce::Graphics& g) override;
    void focusGained(FocusChangeType) override;

    int getNumRows() override;
    void paintListBoxItem(int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow(int row, bool isSelected, juce::Component* existing) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
    void selectedRowsChanged(int row) override;

    const juce::Image& getCover(const juce::String& bank);

    ZOR_PresetManager& presets;
    std::map<juce::String, juce::Image> covers;
    bool isRefreshing = false;
};
