#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/controls/Overlay.h"
#include "ui/controls/looks/ComboBoxLooks.h"
#include "ui/presets/NameForm.h"

/** Asks for a name and a bank, and saves the present sound there. It covers the whole window, and sends "hide panel"
    when it is done. */
class ZOR_SaveAsDialog : public zor::Overlay, public juce::ActionBroadcaster
{
public:
    explicit ZOR_SaveAsDialog(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void parentHierarchyChanged() override { form.focus(); }

    void addBankBox(const juce::String& currentBank);
    void addLabel(juce::Label& label, juce::Rectangle<int> boundsInBox, juce::Colour colour);
    void save();
    void showProblem(const juce::String& text);
    void close();

    ZOR_PresetManager& presets;

    zor::NameForm form{*this, [this] { save(); }, [this] { close(); }};
    zor::DialogComboBox bankBox{"bank combo"};
    juce::Label messageLabel{"message"};
    juce::Label titleLabel{"selected preset name"};
};
