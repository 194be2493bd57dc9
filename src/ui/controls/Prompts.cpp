/*
 * Shows messages and file dialogs without blocking: each function returns at once and the answer
 * arrives in a callback. Notices go through showNotice, which the failure, link and folder
 * functions build on. FilePrompt::ask picks the system's file dialog where there is one and the
 * framework's otherwise, and feeds both into the same answer handler.
 */
#include "ui/controls/Prompts.h"

#include "platform/Desktop.h"
#include "ui/controls/Zoom.h"

namespace zor
{
/** The framework's own chooser, for a system without one of its own, at the window's zoom. */
class FilePrompt::ZoomedChooser
{
public:
    // Members are built in the order of their declaration: the browser keeps a pointer to the
    // filter and the box a reference to the browser, so the filter must come first and go last.
    ZoomedChooser(const Question& question, std::function<void(const juce::Array<juce::File>&)> onAnswer)
        : filter((question.flags & juce::FileBrowserComponent::canSelectFiles) != 0 ? question.patterns : "",
                 (question.flags & juce::FileBrowserComponent::canSelectDirectories) != 0 ? "*" : "", {}),
          browser(question.flags, question.start, &filter, question.preview),
          box(question.title, browser, (question.flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0)
    {
        box.centreWithDefaultSize(zoomedContent());
        box.enterModalState(
            true,
            juce::ModalCallbackFunction::create(
                [this, answered = juce::Component::SafePointer<Box>(&box), onAnswer = std::move(onAnswer)](int result)
                {
                    // Destroying the chooser while it is open also ends its modal state, and this
                    // callback may run afterwards. The check has to come before any use of `this`.
                    if (answered == nullptr)
                        return;
                    // The box is a member and is not deleted on closing, as the false below says,
                    // so it has to be hidden by hand.
                    answered->setVisible(false);
                    juce::Array<juce::File> files;
                    // A result of 0 means cancelled and skips the loop, which leaves the list
                    // empty.
                    for (int i = 0; result != 0 && i < browser.getNumSelectedFiles(); ++i)
                        files.add(browser.getSelectedFile(i));
                    onAnswer(files);
                }),
            false);
    }

private:
    class Box final : public juce::FileChooserDialogBox
    {
    public:
        Box(const juce::String& title, juce::FileBrowserComponent& browser, bool warnAboutOverwriting)
            : FileChooserDialogBox(title, {}, browser, warnAboutOverwriting,
                                   browser.findColour(juce::AlertWindow::backgroundColourId))
        {
        }

        float getDesktopScaleFactor() const override
        {
            return zoom * juce::Desktop::getInstance().getGlobalScaleFactor();
        }

    private:
        // Read once, when the box is made: a zoom that changes while the dialog is open does not
        // resize it.
        const float zoom = windowZoom();
    };

    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    Box box;
};

// Defaulted here, where ZoomedChooser is a complete type, as deleting it requires.
FilePrompt::FilePrompt() = default;
FilePrompt::~FilePrompt() = default;

void showNotice(const juce::String& title, const juce::String& text, juce::MessageBoxIconType icon,
                std::function<void()> onClosed)
{
    // An empty function must not be called, so without onClosed no callback is passed at all.
    juce::NativeMessageBox::showMessageBoxAsync(
        icon, title, text, zoomedContent(),
        onClosed ? juce::ModalCallbackFunction::create([onClosed = std::move(onClosed)](int) { onClosed(); })
                 : nullptr);
}

void showFailure(const juce::String& whatFailed, const juce::Result& reason)
{
    // `whatFailed` brings its own punctuation, while the reason gets its full stop here.
    showNotice("Oops!", whatFailed + " " + reason.getErrorMessage() + ".");
}

void showInTurn(std::vector<Notice> notices)
{
    if (notices.empty())
        return;

    // Copied before the erase, which would otherwise overwrite it. Of A, B and C, A is shown while
    // its callback holds B and C; closing C calls this with an empty list, which ends the chain.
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
                 // A local page is named by its plain path, which is easier to read than a file
                 // URL.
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
    // The special folder may be missing on a system, so the home folder stands in for it.
    return folder.isDirectory() ? folder : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

void FilePrompt::ask(const Question& question, std::function<void(const juce::Array<juce::File>&)> onChosen,
                     std::function<void()> onCancelled)
{
    auto answer = [onChosen = std::move(onChosen), onCancelled = std::move(onCancelled)](const auto& files)
    {
        // An empty list counts as cancelling, so onChosen can rely on at least one file.
        if (!files.isEmpty())
            onChosen(files);
        else if (onCancelled)
            onCancelled();
    };

    // A new question drops the previous dialog, so one prompt has at most one open.
    chooser.reset();
    zoomedChooser.reset();
    if (juce::FileChooser::isPlatformDialogAvailable())
    {
        // Kept as a member because launchAsync returns while the dialog is still open, and the
        // chooser must outlive it.
        chooser = std::make_unique<juce::FileChooser>(question.title, question.start, question.patterns);
        chooser->launchAsync(
            question.flags,
            [answer = std::move(answer)](const juce::FileChooser& closed) { answer(closed.getResults()); },
            question.preview);
    }
    else
        zoomedChooser = std::make_unique<ZoomedChooser>(question, std::move(answer));
}

void FilePrompt::askForOne(const Question& question, std::function<void(const juce::File&)> onChosen)
{
    // getFirst() has a file to return because ask does not report an empty choice. If the flags
    // allow several, the rest are ignored.
    ask(question, [onChosen = std::move(onChosen)](const auto& files) { onChosen(files.getFirst()); });
}
} // namespace zor
