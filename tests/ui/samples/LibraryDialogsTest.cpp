/*
 * Drives the sample library's dialogs through button clicks and compares the text they show. The
 * fixture imports one short tone as kick.wav and loads it, so its tests start from a library of
 * one sample. The import folder dialog changes its view while messages are handled, so its tests
 * click, wait for the next title and then compare the view flattened to one string. The wording
 * itself is tested without a window, by calling the describing functions directly.
 */
#include "library/database/PersistentStore.h"
#include "support/EditorFixture.h"
#include "ui/controls/Commands.h"
#include "ui/samples/dialogs/ImportFolderDialog.h"
#include "ui/samples/dialogs/SampleToFactoryDialog.h"

namespace
{
// Flattens a view to title|line|line [primary] [secondary]. A button without a label leaves an
// empty pair of brackets.
juce::String textOf(const zor::ImportFolderView& view)
{
    return view.title + "|" + view.lines.joinIntoString("|") + " [" + view.primaryText + "] [" + view.secondaryText +
           "]";
}

class LibraryDialogs : public test::EditorFixture, public juce::ActionListener
{
protected:
    LibraryDialogs()
    {
        const auto file = test::writeWav(test::scratchFile("kick.wav"), test::makeSine(55.0, 0.5));
        getLevelManager().setSample(getLevelManager().addSampleFiles(file.getFullPathName(), true).at(0), false);
    }

    void actionListenerCallback(const juce::String& text) override { command = text; }
    void click(const char* button) { mouse.click(test::findChild<juce::Button>(window, button)); }
    juce::String labelText(const char* name) { return test::findChild<juce::Label>(window, name).getText(); }

    // Holds the view by reference, so the wait sees it change. A timeout is recorded as a failure,
    // and the test goes on with whatever is shown. The line count in the snapshot's name keeps
    // states of one title apart when their numbers of lines differ.
    juce::String viewOnceTitled(const juce::String& title)
    {
        const auto& view = test::findChild<ZOR_ImportFolderDialog>(window).getView();
        EXPECT_TRUE(test::pumpUntil([&] { return view.title == title; })) << view.title;
        saveSnapshot(window, "import " + title + " " + juce::String(view.lines.size()));
        return textOf(view);
    }

    ZOR_FileManager& files = *ZOR_FileManager::getInstance();
    ZOR_ImportedLibraryTask& task = getSampleManager().getImportTask();
    juce::String command;
};
} // namespace

TEST_F(LibraryDialogs, TheImportFolderIsMovedOnlyAfterTheUserAgrees)
{
    const auto drive = test::scratchFile("a_drive/with_a_path/that_is_far_too_long/for_one_line/Imports");
    ASSERT_TRUE(drive.createDirectory() && files.setImportedFolder(drive));
    // Changing the folder moves no files, so the tone is still in the default folder and is
    // carried over by hand.
    ASSERT_TRUE(files.getDefaultImportedFolder().getChildFile("kick.wav").moveFileTo(drive.getChildFile("kick.wav")));

    ZOR_ImportFolderDialog::showOver(window, editor);
    ZOR_ImportFolderDialog::showOver(window, editor);
    // The second call must find the open dialog instead of stacking another on it.
    ASSERT_EQ(window.getNumChildComponents(), 1);

    click("Use Default");
    viewOnceTitled("Move Imported Samples?");
    click("secondary");
    EXPECT_EQ(viewOnceTitled("Import Folder Location"),
              "Import Folder Location|" + drive.getFullPathName() + " [Done] []");

    click("Use Default");
    viewOnceTitled("Move Imported Samples?");
    click("primary");
    EXPECT_EQ(viewOnceTitled("Imported Folder Changed"),
              "Imported Folder Changed|~/.local/share/ZOR/Quarvo/Samples/Imported|1 moved. [OK] []");
    // Loading through the row shows that its stored path has followed the file.
    EXPECT_TRUE(getSampleManager().loadSampleByUuid(getSampleManager().getSample(0).uuid));

    click("primary");
    // The first click led from the result to the settings, where the default folder is already in
    // use. The next one closes the dialog.
    EXPECT_FALSE(test::findChild<juce::Button>(window, "Use Default").isEnabled());
    click("primary");
    EXPECT_EQ(window.getNumChildComponents(), 0);
    EXPECT_TRUE(task.rescanImportedFolder()) << "the task is free again";
}

TEST_F(LibraryDialogs, ARejectionOrAnotherInstanceLeadsBackToTheSettings)
{
    // A move to the folder already in use does start, and is turned down in its result. The dialog
    // shows that result although it is opened afterwards.
    ASSERT_TRUE(task.startRelocation(files.getImportedFolder()));
    ZOR_ImportFolderDialog::showOver(window, editor);
    EXPECT_EQ(viewOnceTitled("Can't Use This Folder"),
              "Can't Use This Folder|This is already your Imported folder. [OK] []");
    click("primary");

    // The lock is held to the end of the test, so choosing a folder meets a data folder that is
    // taken.
    const zor::FolderLock otherInstance(files.dataFolder);
    click("Choose...");
    viewOnceTitled("One Moment");
    // Deleted while the message is up, so the way back to the settings has to notice the change.
    ASSERT_TRUE(files.getImportedFolder().deleteRecursively());
    click("primary");
    EXPECT_TRUE(
        viewOnceTitled("Import Folder Location").contains("|This folder can't be found. Is its drive connected?"));
    EXPECT_FALSE(test::findChild<juce::Button>(window, "Show").isEnabled());
}

TEST(ImportFolderView, PutsPlansAndResultsIntoWords)
{
    const juce::File folder("/mnt/x");
    // The numbers choose between singular and plural and decide which lines appear: 2048 bytes
    // read as 2.0 KB, and one sample "is" missing while seven "were" not added. In the last case
    // the error text takes the place of the counts, so the 4 moved samples go unmentioned.
    const std::pair<zor::ImportFolderView, const char*> cases[]{
        {zor::describePlan({.newFolder = folder,
                            .rowsFound = 2,
                            .rowsMissing = 1,
                            .bytesToCopy = 2048,
                            .filesToAdd = zor::NewFiles(1200),
                            .numNewTagFolders = 1}),
         "Move Imported Samples?|/mnt/x|Your 2 imported samples (2.0 KB) will move here.|"
         "1 sample is already missing and can't be moved.|"
         "This folder already has 1200 samples in 1 folder. They'll be added to your library.|"
         "That is a lot of samples. Adding them may take a while.|New imports will go here from now on. "
         "[Move and Add] [Cancel]"},
        {zor::describePlan({.newFolder = folder, .oldFolderExists = false}),
         "Use This Folder?|/mnt/x|Your current Imported folder can't be found, so nothing will be moved.|"
         "New imports will go here from now on. [Use Folder] [Cancel]"},
        {zor::describeResults({.moved = 4, .added = 3, .tooLong = 2, .unreadable = 1, .notAdded = 7, .stopped = true}),
         "Stopped|4 moved, 3 added.|7 samples were not added. Rebuild Imported Samples adds the rest.|"
         "2 samples are longer than 20 seconds and will play shortened.|1 file couldn't be read and was left out. "
         "[OK] []"},
        {zor::describeResults({.moved = 4, .errorText = "No room."}), "Couldn't Finish|No room. [OK] []"}};

    for (const auto& [view, text] : cases)
        EXPECT_EQ(textOf(view), text);
}

TEST_F(LibraryDialogs, FilingASampleShowsWhatReallyHappened)
{
    ASSERT_TRUE(ZOR_PersistentStore::getInstance()->addTag("808").wasOk());
    ZOR_SampleToFactoryDialog dialog(editor);
    show(dialog);
    auto& name = test::findChild<juce::TextEditor>(dialog);
    EXPECT_EQ(name.getText(), "kick.wav");

    name.setText("Boom");
    test::findChild<juce::ComboBox>(dialog).setSelectedItemIndex(1, juce::sendNotificationSync);
    {
        // The disk is full for the first Save alone. The second, with nothing entered again, shows
        // that the name and the tag have survived the failure.
        const test::FullDisk full;
        click("Save");
    }
    EXPECT_EQ(labelText("outcome"), "The audio file couldn't be copied.");
    saveSnapshot(window, "factory edit");

    click("Save");
    EXPECT_EQ(labelText("result"),
              "Your sample is now showing up as \"Boom\" under\nthe tag \"808\" in the samples menu.");
    // "Boom" is the display name; the copied file keeps its own.
    EXPECT_EQ(getLevelManager().getCurrentSample()->getDescriptor().local_path, "/808/kick.wav");
    saveSnapshot(window, "factory done");
}

TEST_F(LibraryDialogs, DeletingASampleEmptiesTheSamplerAndCloses)
{
    {
        ZOR_SampleToFactoryDialog dialog(editor);
        dialog.addActionListener(this);
        show(dialog);
        click("delete sample");
        test::pumpMessages();
    }
    EXPECT_EQ(command, zor::command::kHidePanel);
    EXPECT_FALSE(getLevelManager().hasSample());
    EXPECT_EQ(files.getImportedFolder().getNumberOfChildFiles(juce::File::findFiles), 0);

    ZOR_SampleToFactoryDialog withoutSample(editor);
    show(withoutSample);
    // With nothing loaded there is nothing to add, and the click leaves no message.
    click("Add To Factory");
    EXPECT_EQ(labelText("outcome"), "");
    saveSnapshot(window, "factory add");
}
