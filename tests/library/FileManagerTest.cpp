/*
 * Checks how the file manager lays out its folders, turns files into stored paths and back, and
 * keeps names that come from outside within the imported folder.
 */
#include "library/FileManager.h"

#include "support/Sandbox.h"

#include <gtest/gtest.h>

TEST(FileManager, MakesItsFoldersAndListsBanksInNaturalOrder)
{
    const auto& files = *ZOR_FileManager::getInstance();
    EXPECT_TRUE(files.dataFolder.getChildFile("Samples/Imported").isDirectory());

    for (const auto* bank : {"bank 10", "Bank 2/inner", "Acid"})
        files.presetsFolder.getChildFile(bank).createDirectory();
    // Numbers compare by value and case is ignored, so 2 comes before 10. The nested folder is
    // listed by its own name.
    EXPECT_EQ(files.getBankNames().joinIntoString("|"), "Acid|Bank 2|bank 10|inner");
}

TEST(FileManager, StoredPathsFollowTheImportedFolder)
{
    auto& files = *ZOR_FileManager::getInstance();
    const auto locationFile = files.dataFolder.getChildFile("ImportedLocation.txt");
    const auto drive = test::scratchFile("My Imports");
    ASSERT_TRUE(files.isImportedFolderDefault());

    // Written behind the manager's back: the calls below must follow the file as it now stands,
    // without the blanks around the path.
    locationFile.replaceWithText("  " + drive.getFullPathName() + "\n");
    const auto kick = drive.getChildFile("Drums/Deep/back\\slash.wav");
    EXPECT_EQ(files.toStoredPath(kick), "/Imported/Drums/Deep/back\\slash.wav");
    EXPECT_EQ(files.resolveStoredPath(files.toStoredPath(kick)), kick);
    EXPECT_EQ(files.resolveStoredPath("/808/Boom.wav"), files.libraryFolder.getChildFile("808/Boom.wav"));
    EXPECT_EQ(files.toStoredPath(drive), "");
    // This sibling's path starts with the same text as the imported folder's, so comparing bare
    // prefixes would wrongly accept it.
    EXPECT_EQ(files.toStoredPath(test::scratchFile("My Imports 2/a.wav")), "");
    // The tag is the first folder below the imported one, here Drums and not Deep; a file directly
    // inside gets "Imported".
    EXPECT_EQ(files.getTagForFile(kick), "Drums");
    EXPECT_EQ(files.getTagForFile(drive.getChildFile("a.wav")), "Imported");

    locationFile.replaceWithText("relative/path");
    EXPECT_TRUE(files.isImportedFolderDefault());

    ASSERT_TRUE(files.setImportedFolder(drive).wasOk());
    EXPECT_EQ(files.getFolderForTag("Imported"), drive);
    ASSERT_TRUE(files.setImportedFolder(files.getDefaultImportedFolder()).wasOk());
    EXPECT_FALSE(locationFile.exists());
    EXPECT_TRUE(files.isImportedFolderDefault());
}

TEST(FileManager, OutsideTextNeverLeavesItsFolder)
{
    const auto& files = *ZOR_FileManager::getInstance();
    for (const auto* tag : {"..", "../Patches", "/etc", "~"})
        EXPECT_EQ(files.getFolderForTag(tag).getParentDirectory(), files.getImportedFolder()) << tag;

    EXPECT_FALSE(files.resolveStoredPath("/../Patches").exists());
    EXPECT_FALSE(files.resolveStoredPath("/Imported/../../Patches").exists());
    // JUCE takes a path that starts with "~" for an absolute one, so such a name needs care to
    // stay a child.
    EXPECT_TRUE(files.resolveStoredPath("/Imported/~a.wav").isAChildOf(files.getImportedFolder()));
    EXPECT_EQ(zor::makeSafeFileName("My Kick (take2).wav"), "MyKick_take2__wav");
}
