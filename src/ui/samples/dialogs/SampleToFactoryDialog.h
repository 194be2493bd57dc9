#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/controls/buttons/Button.h"
#include "ui/controls/buttons/TextButtons.h"
#include "ui/controls/looks/ComboBoxLooks.h"

/** A sound designer's tool: files the sampler's sample under a tag and a name, or removes it from the library. It
    covers the whole window, and sends "hide panel" when it is done. */
class ZOR_SampleToFactoryDialog : public juce::Component, public juce::ActionBroadcaster
{
public:
    explicit ZOR_SampleToFactoryDialog(ZOR_EditorInterface& owner);
    ~ZOR_SampleToFactoryDialog() override;

private:
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;

    void addLabels();
    void addTagBox(const juce::String& currentTag);
    void addNameEditor(const juce::String& currentName);
    void addButtons();

    void save();
    void deleteSample();
    void showSuccess();
    void showProblem(const juce::String& text);

    ZOR_EditorInterface& editor;
    const bool isEditing;

    ZOR_BankComboboxLnf tagBoxLook;
    juce::Label titleLabel{"title"}, instructionsLabel{"instructions"};
    juce::Label tagCaption{"tag caption"}, nameCaption{"name caption"};
    juce::Label outcomeLabel{"outcome"}, resultLabel{"result"};
    juce::ComboBox tagBox{"tag"};
    juce::TextEditor nameEditor{"name"};
    ZOR_Button actionButton;
    ZOR_TextButton deleteButton{"delete sample", 14};
};
