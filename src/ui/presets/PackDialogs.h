#pragma once

#include "interfaces/EditorInterface.h"
#include "presets/packs/PackResult.h"
#include "ui/controls/Prompts.h"

namespace zor
{
/** The message boxes of an outcome, one after another. */
void showPackResult(const PackOutcome& outcome);

/** The file choosers in front of the pack manager's operations, and the message boxes after them. A chooser that is
    still open when this is deleted closes, and nothing happens. An export or an import runs in the background, and
    is not asked for while one runs. */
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
