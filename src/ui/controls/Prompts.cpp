#include "ui/controls/Prompts.h"

#include "platform/Desktop.h"

namespace zor
{
namespace
{
/** Left to itself, the framework centres a dialog on the active window, and none is active just after a menu. */
juce::Component* findMainWindow()
{
    for (int index = 0; index < juce::TopLevelWindow::getNumTopLevelWindows(); ++index)
        if (auto* window = dynamic_cast<juce::DocumentWindow*>(juce::TopLevelWindow::getTopLevelWindow(index)))
            return window;
    return nullptr;
}
} // namespace

void showNotice(const juce::String& title, const juce::String& text, juce::MessageBoxIconType icon,
                std::function<void()> onClosed)
{
    juce::NativeMessageBox::showMessageBoxAsync(
        icon, title, text, findMainWindow(),
        onClosed ? juce::ModalCallbackFunction::create([onClosed](int) { onClosed(); }) : nullptr);
}

void showInTurn(std::vector<Notice> notices)
{
    if (notices.empty())
        return;

    const auto first = notices.front();
    notices.erase(notices.begin());
    showNotice(first.title, first.text, juce::MessageBoxIconType::InfoIcon,
               [rest = std::move(notices)] { showInTurn(rest); });
}

void followLink(Link link)
{
    openLink(link,
             [](const juce::String& address)
             {
                 const juce::URL url(address);
                 const auto page = url.isLocalFile() ? url.getLocalFile().getFullPathName() : address;
                 showNotice("Could not open the page",
                            "The desktop could not open " + page + ". Is a web browser installed?",
                            juce::MessageBoxIconType::WarningIcon);
             });
}

void showInFileBrowser(const juce::File& file)
{
    revealInFileBrowser(file,
                        [](const juce::File& folder)
                        {
                            showNotice("Could not show the folder",
                                       "The desktop could not show " + folder.getFullPathName() +
                                           ". Is a file browser installed?",
                                       juce::MessageBoxIconType::WarningIcon);
                        });
}

juce::File userFolder(juce::File::SpecialLocationType which)
{
    const auto folder = juce::File::getSpecialLocation(which);
    return folder.isDirectory() ? folder : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

void FilePrompt::ask(const Question& question, std::function<void(const juce::Array<juce::File>&)> onChosen,
                     std::function<void()> onCancelled)
{
    chooser = std::make_unique<juce::FileChooser>(question.title, question.start, question.patterns);
    chooser->launchAsync(
        question.flags,
        [onChosen = std::move(onChosen), onCancelled = std::move(onCancelled)](const juce::FileChooser& closed)
        {
            if (const auto files = closed.getResults(); !files.isEmpty())
                onChosen(files);
            else if (onCancelled)
                onCancelled();
        },
        question.preview);

    if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*>(juce::Component::getCurrentlyModalComponent()))
        if (auto* window = findMainWindow())
            dialog->centreAroundComponent(window, dialog->getWidth(), dialog->getHeight());
}

void FilePrompt::askForOne(const Question& question, std::function<void(const juce::File&)> onChosen)
{
    ask(question, [onChosen = std::move(onChosen)](const auto& files) { onChosen(files.getFirst()); });
}
} // namespace zor
