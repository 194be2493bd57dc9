#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/controls/Prompts.h"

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
    ZOR_BankExportManager& packs;
    std::unique_ptr<juce::FilePreviewComponent> imagePreview;
    FilePrompt prompt;
};
} // namespace zor
