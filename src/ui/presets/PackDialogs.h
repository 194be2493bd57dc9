#pragma once

#include "interfaces/EditorInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** The file choosers in front of the pack manager's operations, and the message boxes after them. A chooser that is
    still open when this is deleted closes, and nothing happens. */
class PackDialogs
{
public:
    explicit PackDialogs(ZOR_EditorInterface& editor) : packs(editor.getBankExportManager()) {}

    void exportBank(const juce::String& bank);
    void importBank();
    void addBankImage(const juce::String& bank);

private:
    struct Question
    {
        juce::String title;
        juce::File start;
        juce::String patterns;
        int mode;
        juce::FilePreviewComponent* preview = nullptr;
    };

    void choose(const Question& question, std::function<void(const juce::File&)> onChosen);

    ZOR_BankExportManager& packs;
    std::unique_ptr<juce::FilePreviewComponent> imagePreview;
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace zor
