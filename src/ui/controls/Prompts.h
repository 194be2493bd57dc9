#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** A message box with one "OK" button. It returns at once. */
void showNotice(const juce::String& title, const juce::String& text,
                juce::MessageBoxIconType icon = juce::MessageBoxIconType::InfoIcon);

/** Asks for files or a folder without blocking. Deleting it closes the dialog and drops the answer. */
class FilePrompt
{
public:
    struct Question
    {
        juce::String title;
        juce::File start;
        juce::String patterns;
        int flags; ///< juce::FileBrowserComponent::FileChooserFlags
        juce::FilePreviewComponent* preview = nullptr;
    };

    /** `onChosen` is not called when the user cancels. */
    void ask(const Question& question, std::function<void(const juce::Array<juce::File>&)> onChosen);
    void askForOne(const Question& question, std::function<void(const juce::File&)> onChosen);

private:
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace zor
