/*
 * Runs the import folder dialog as a loop around a task that it does not own. A timer calls
 * refresh, which turns the task's state into a view and updates the controls only if that view
 * differs from the last one. Button clicks act on the task and then refresh at once instead of
 * waiting for the next tick. The parent's property set holds the reference that keeps the dialog
 * alive, so removing that property in close ends it.
 */
#include "ui/samples/dialogs/ImportFolderDialog.h"

#include "library/SampleManager.h"
#include "ui/controls/Prompts.h"
#include "ui/samples/LibraryPalette.h"

namespace
{
constexpr int kPollMs = 66;

/** The property under which the parent holds its dialog. */
constexpr auto kOwnership = "importFolderDialog";
} // namespace

void ZOR_ImportFolderDialog::showOver(juce::Component& parent, ZOR_EditorInterface& editor)
{
    if (parent.getProperties().contains(kOwnership))
        return;

    auto* const dialog = new ZOR_ImportFolderDialog(editor.getSampleManager().getImportTask());
    // The property takes its counted reference before anything else uses the dialog. It also makes
    // the check above turn away a second dialog on the same parent.
    parent.getProperties().set(kOwnership, dialog);
    parent.addAndMakeVisible(dialog);
    dialog->setBounds(parent.getLocalBounds());
    dialog->toFront(false);
}

ZOR_ImportFolderDialog::ZOR_ImportFolderDialog(ZOR_ImportedLibraryTask& importTask) : task(importTask)
{
    for (auto* button : {&chooseButton, &showButton, &useDefaultButton, &secondaryButton, &primaryButton})
        addChildComponent(button);

    chooseButton.onClick = [this] { chooseFolder(); };
    showButton.onClick = [] { zor::showInFileBrowser(ZOR_FileManager::getInstance()->getImportedFolder()); };
    useDefaultButton.onClick = [this] { relocateTo(ZOR_FileManager::getInstance()->getDefaultImportedFolder()); };
    primaryButton.onClick = [this] { primaryClicked(); };
    secondaryButton.onClick = [this]
    {
        task.cancel();
        refresh();
    };

    refresh();
    startTimer(kPollMs);
}

void ZOR_ImportFolderDialog::refresh()
{
    // Clears the results of a run that changed nothing, so the user gets back to the settings
    // without having to press OK.
    if (task.getStatus() == zor::ImportStatus::finished && zor::hasNothingToReport(task.getResults()))
        task.dismissResults();

    const auto wanted = noticeShown ? zor::describeBusyNotice() : zor::describeTask(task);
    // Most ticks end here, which spares the buttons a new layout and the window a repaint about 15
    // times a second.
    if (wanted == view)
        return;

    view = wanted;
    primaryButton.setButtonText(view.primaryText);
    primaryButton.setVisible(view.primaryText.isNotEmpty());
    secondaryButton.setButtonText(view.secondaryText);
    secondaryButton.setVisible(view.secondaryText.isNotEmpty());

    for (auto* button : {&chooseButton, &showButton, &useDefaultButton})
        button->setVisible(view.isSettings);
    showButton.setEnabled(view.canShowFolder);
    useDefaultButton.setEnabled(view.canUseDefault);

    layoutContent();
    repaint();
}

void ZOR_ImportFolderDialog::layoutContent()
{
    constexpr int kFolderRowHeight = zor::TaskPanel::kButtonHeight;
    // The extra row is reserved only for the settings view; in other views the three folder
    // buttons are hidden, so their bounds don't matter.
    panel.layOut(view, getLocalBounds(), view.isSettings ? kFolderRowHeight : 0);
    panel.placeButtons({&primaryButton, &secondaryButton});

    auto folderRow = panel.getExtraRow(kFolderRowHeight);
    for (auto* button : {&chooseButton, &showButton, &useDefaultButton})
    {
        button->setBounds(folderRow.removeFromLeft(button->getPreferredWidth()));
        folderRow.removeFromLeft(zor::TaskPanel::kButtonGap);
    }
}

void ZOR_ImportFolderDialog::paint(juce::Graphics& g)
{
    g.fillAll(zor::library_palette::kBackdrop);
    panel.paint(g, view);
}

void ZOR_ImportFolderDialog::chooseFolder()
{
    if (ZOR_ImportedLibraryTask::isAnyTaskActive())
        return showBusyNotice();

    // Opens at the current folder only if that exists and is not the default one; in other cases
    // the user starts from the Music folder.
    const auto start = view.canShowFolder && view.canUseDefault ? ZOR_FileManager::getInstance()->getImportedFolder()
                                                                : zor::userFolder(juce::File::userMusicDirectory);
    const int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
    chooser.askForOne({"Choose a folder for your imported samples", start, {}, flags},
                      [this](const juce::File& folder) { relocateTo(folder); });
}

void ZOR_ImportFolderDialog::relocateTo(const juce::File& folder)
{
    // The start can still be refused although chooseFolder checked for active tasks, since one may
    // have begun while the chooser was open. Use Default comes here without any earlier check.
    if (task.startRelocation(folder))
        refresh();
    else
        showBusyNotice();
}

void ZOR_ImportFolderDialog::showBusyNotice()
{
    // What this window's own task is doing speaks for itself.
    noticeShown = task.getStatus() == zor::ImportStatus::idle;
    // With the flag left false, this shows the state of the dialog's own task instead of the
    // notice.
    refresh();
}

// One button serves several views, so its meaning is worked out from the state. The notice is
// tested before the task because it hides whatever the task would show. Progress views have no
// primary text and thus no button, which leaves results as the usual case for dismissResults. A
// rejected plan also awaits confirmation, but its OK must cancel, not confirm.
void ZOR_ImportFolderDialog::primaryClicked()
{
    if (view.isSettings)
        return close();

    if (noticeShown)
        noticeShown = false;
    else if (task.getStatus() != zor::ImportStatus::awaitingConfirmation)
        task.dismissResults();
    else if (task.getPlan().rejectionText.isNotEmpty())
        task.cancel();
    else
        task.confirmRelocation();
    refresh();
}

void ZOR_ImportFolderDialog::close()
{
    task.dismissResults();
    // Focus goes back before the property is removed, as no member may be touched after that. The
    // safe pointer turns null if the earlier component has been deleted, and one that is no longer
    // showing is passed over.
    if (focusedBefore != nullptr && focusedBefore->isShowing())
        focusedBefore->grabKeyboardFocus();

    // This deletes the dialog, which the framework's buttons allow for.
    getParentComponent()->getProperties().remove(kOwnership);
}
