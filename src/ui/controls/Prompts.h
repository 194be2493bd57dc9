#pragma once

#include "platform/Links.h"
#include "platform/Notices.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** A message box with one "OK" button. It returns at once, and calls `onClosed` when the box has gone. */
void showNotice(const juce::String& title, const juce::String& text,
                juce::MessageBoxIconType icon = juce::MessageBoxIconType::InfoIcon,
                std::function<void()> onClosed = {});

/** "Oops!", with what did not work and why: "The favourite could not be saved. Permission denied." */
void showFailure(const juce::String& whatFailed, const juce::Result& reason);

/** One box at a time, each once the one before it has gone: of two boxes over one another, the window manager may
    leave the one that was shown last, which takes the keys and the clicks, under the other. */
void showInTurn(std::vector<Notice> notices);

/** Opens the link, and says so in a notice when the desktop cannot. */
void followLink(Link link);

/** Shows a file's folder in the file browser as `revealInFileBrowser` does, and says so in a notice when the desktop
    cannot. */
void showInFileBrowser(const juce::File& file);

/** Where a chooser starts: the user's desktop, documents or music, or the home folder on a system without them. */
juce::File userFolder(juce::File::SpecialLocationType which);

/** Asks for files or a folder without blocking. Deleting it closes the dialog and drops the answer. */
class FilePrompt
{
public:
    FilePrompt();
    ~FilePrompt();

    static constexpr int kOpenFile = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    static constexpr int kSaveFile = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;

    struct Question
    {
        juce::String title;
        juce::File start;
        juce::String patterns;
        int flags; ///< juce::FileBrowserComponent::FileChooserFlags
        juce::FilePreviewComponent* preview = nullptr;
    };

    /** When the user cancels, `onCancelled` is called in place of `onChosen`. */
    void ask(const Question& question, std::function<void(const juce::Array<juce::File>&)> onChosen,
             std::function<void()> onCancelled = {});
    void askForOne(const Question& question, std::function<void(const juce::File&)> onChosen);

private:
    class ZoomedChooser;

    std::unique_ptr<juce::FileChooser> chooser;
    std::unique_ptr<ZoomedChooser> zoomedChooser;
};
} // namespace zor
