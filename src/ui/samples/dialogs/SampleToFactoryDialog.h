#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/controls/Overlay.h"
#include "ui/controls/TextFields.h"
#include "ui/controls/buttons/Button.h"
#include "ui/controls/buttons/TextButtons.h"
#include "ui/controls/looks/ComboBoxLooks.h"

/** A sound designer's tool: files the sampler's sample under a tag and a name, or removes it from the library. It
    covers the whole window, and sends "hide panel" when it is done. */
class ZOR_SampleToFactoryDialog : public zor::Overlay, public juce::ActionBroadcaster
{
public:
    explicit ZOR_SampleToFactoryDialog(ZOR_EditorInterface& owner);

private:
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;

    void addLabels();
    void addTagBox(const juce::String& currentTag);
    void addButtons();

    void save();
    void deleteSample();
    void showSuccess();
    void showProblem(const juce::String& text);

    ZOR_EditorInterface& editor;
    const bool isEditing;

    zor::SizedLabel titleLabel{"title", 20.0f};
    juce::Label instructionsLabel{"instructions"};
    zor::SizedLabel tagCaption{"tag caption", 16.0f}, nameCaption{"name caption", 16.0f};
    zor::SizedLabel outcomeLabel{"outcome", 16.0f}, resultLabel{"result", 16.0f};
    zor::DialogComboBox tagBox{"tag"};
    zor::NameField nameEditor{"A Descriptive Name"};
    ZOR_Button actionButton;
    ZOR_TextButton deleteButton{"delete sample", 14};
};
