#pragma once

#include "interfaces/EditorInterface.h"
#include "params/ModelManager.h"
#include "ui/main/foot/SettingsRow.h"

/** The settings pop-up. Its rows only store their settings; the settings model puts each into effect. */
class TSSettingsWindow : public juce::Component
{
public:
    explicit TSSettingsWindow(ZOR_EditorInterface& owner);

    /** Called once the pop-up has been told to close. */
    std::function<void()> onSetImportFolder;

private:
    struct Section
    {
        juce::String caption;
        int y;
    };

    /** A row whose value is one of a list of numbers. */
    struct Choices
    {
        std::vector<int> values;
        std::function<juce::String(int)> textOf;
        std::function<int()> get;
        std::function<void(int)> set;
    };

    void paint(juce::Graphics& g) override;

    void addSection(const juce::String& caption);
    zor::SettingsRow& addRow(const juce::String& label);
    zor::SettingsRow& addToggle(const juce::String& label, Setting setting);
    zor::SettingsRow& addChoice(const juce::String& label, const Choices& choices);
    void addImportFolderRow();
    std::function<bool()> whileOn(Setting setting) const;

    Choices zoomChoices() const;
    Choices spectrumChoices() const;
    Choices octaveShiftChoices() const;

    ZOR_EditorInterface& editor;
    ZOR_ModelManager& settings;
    juce::OwnedArray<zor::SettingsRow> rows;
    std::vector<Section> sections;
    int nextY = 0;
};
