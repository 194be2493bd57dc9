#pragma once

#include "interfaces/EditorInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <optional>

/** The preset manager's filtered list. When the user selects a row, its preset is requested. */
class ZOR_PresetListBox : private juce::ListBoxModel, public juce::ListBox
{
public:
    explicit ZOR_PresetListBox(ZOR_EditorInterface& editor);

    /** Reads the list and the covers again, and selects the current preset's row without loading it. */
    void refresh();

    /** A press beside a name that is being edited commits the name, which may sort the rows again before the press
        reaches the one under the pointer. The name's field hands its `commit` here, so that the press then chooses
        the preset that it began on, wherever that has gone. */
    void commitNameByPress(const std::function<void()>& commit);

    /** False while a press that committed a name, and began on another preset, is under way. */
    bool isPressFor(const juce::File& preset) const { return !pressedPreset || *pressedPreset == preset; }

private:
    /** Forgets what a press chose once its button is up. */
    struct PressEnd : juce::MouseListener
    {
        explicit PressEnd(std::optional<juce::File>& pressed) : chosen(pressed) {}
        void mouseUp(const juce::MouseEvent&) override { chosen.reset(); }
        std::optional<juce::File>& chosen;
    };

    void paint(juce::Graphics& g) override;
    void focusGained(FocusChangeType) override;

    int getNumRows() override;
    void paintListBoxItem(int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow(int row, bool isSelected, juce::Component* existing) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
    void selectedRowsChanged(int row) override;

    const juce::Image& getCover(const juce::String& bank);
    void selectCurrentPreset();
    int findRow(const juce::File& preset) const;
    std::optional<juce::File> findPresetUnderPointer() const;

    ZOR_PresetManager& presets;
    std::map<juce::String, juce::Image> covers;
    bool isRefreshing = false;
    std::optional<juce::File> pressedPreset; ///< while a press that committed a name lasts
    PressEnd pressEnd{pressedPreset};
};
