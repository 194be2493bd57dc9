#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/controls/Overlay.h"
#include "ui/controls/Prompts.h"
#include "ui/samples/dialogs/TaskPanel.h"

/** Shows where the Imported folder is, lets the user move it, and follows the library's task while it works. Closing
    the dialog leaves the task as it is, and the next dialog picks it up again. */
class ZOR_ImportFolderDialog final : public zor::Overlay, public juce::ReferenceCountedObject, private juce::Timer
{
public:
    /** Covers `parent`, which owns the dialog until it closes itself. Does nothing while `parent` has one. */
    static void showOver(juce::Component& parent, ZOR_EditorInterface& editor);

    const zor::ImportFolderView& getView() const { return view; }

private:
    explicit ZOR_ImportFolderDialog(ZOR_ImportedLibraryTask& importTask);

    void paint(juce::Graphics& g) override;
    void resized() override { layoutContent(); }
    void timerCallback() override { refresh(); }

    void refresh();
    void layoutContent();
    void chooseFolder();
    void relocateTo(const juce::File& folder);
    void showBusyNotice();
    void primaryClicked();
    void close();

    ZOR_ImportedLibraryTask& task;
    zor::ImportFolderView view;
    bool noticeShown = false;
    SafePointer<Component> focusedBefore{getCurrentlyFocusedComponent()};

    zor::TaskPanel panel;
    zor::BoxButton chooseButton{"Choose..."}, showButton{"Show"}, useDefaultButton{"Use Default"};
    zor::BoxButton primaryButton{"primary", true}, secondaryButton{"secondary"};
    zor::FilePrompt chooser;
};
