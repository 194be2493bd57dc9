#include "ui/controls/Prompts.h"

namespace zor
{
void showNotice(const juce::String& title, const juce::String& text, juce::MessageBoxIconType icon)
{
    juce::NativeMessageBox::showMessageBoxAsync(icon, title, text);
}

juce::File userFolder(juce::File::SpecialLocationType which)
{
    const auto folder = juce::File::getSpecialLocation(which);
    return folder.isDirectory() ? folder : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

void FilePrompt::ask(const Question& question, std::function<void(const juce::Array<juce::File>&)> onChosen)
{
    chooser = std::make_unique<juce::FileChooser>(question.title, question.start, question.patterns);
    chooser->launchAsync(
        question.flags,
        [onChosen = std::move(onChosen)](const juce::FileChooser& closed)
        {
            if (const auto files = closed.getResults(); !files.isEmpty())
                onChosen(files);
        },
        question.preview);

    // The framework's own dialog centres itself on the active window, and lands in a corner when there is none.
    if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*>(juce::Component::getCurrentlyModalComponent()))
        dialog->centreWithSize(dialog->getWidth(), dialog->getHeight());
}

void FilePrompt::askForOne(const Question& question, std::function<void(const juce::File&)> onChosen)
{
    ask(question, [onChosen = std::move(onChosen)](const auto& files) { onChosen(files.getFirst()); });
}
} // namespace zor
