/*
 * Exercises the sample manager against a real database and real files: adding, loading, filing,
 * deleting and reloading. The tests share the fixture's manager, store and import task, write
 * tones of different pitch as sound files, and later tell the files apart by the pitch they hear
 * in them. Rows put straight into the store reach the manager's list through reloadSamples or
 * through a new manager. Several tests let a full disk, a re-scan or a second thread step in
 * halfway, and then check that rows and files still agree.
 */
#include "library/LibraryFixture.h"

#include <thread>

namespace
{
using SampleManager = test::LibraryFixture;

struct ReloadCounter : ZOR_MessageListener
{
    // The comparison adds one for a reload and zero for another type, so other notices leave the
    // count alone.
    void messageReceived(const ZOR_Message& message) override { count += message.type == MessageType::samplesReloaded; }
    int count = 0;
};
} // namespace

TEST_F(SampleManager, OrdersItsListByTagAndKeepsItWhenTheDatabaseFails)
{
    int number = 0;
    // The uuids run from 1 to 4 in this order. Sorting by tag puts 808 (3) first, then Bass (2 and
    // 4), then bass (1), because capitals sort before small letters. The two rows with equal tags
    // stay in the order 2, 4.
    for (const auto* tag : {"bass", "Bass", "808", "Bass"})
        ASSERT_TRUE(store().insertSampleRow({.uuid = juce::String(++number), .primaryTag = tag}).wasOk());
    manager.reloadSamples();

    juce::String order;
    // The list is held in a variable for the length of the loop, so the records stay valid while
    // they are read.
    for (const auto list = manager.getSamples(); const auto& record : *list)
        order << record.index << ":" << record.uuid << " ";
    EXPECT_EQ(order, "0:3 1:2 2:4 3:1 ");
    EXPECT_EQ(manager.indexOfUuid("4"), 2);
    EXPECT_FALSE(manager.indexOfUuid("5"));
    // An index one past the end gives an empty descriptor and not a failure.
    EXPECT_EQ(manager.getSample(4), ZOR_SampleDescriptor());

    // A second connection drops the table, so the manager learns of it only when its next query
    // fails. It must then report the failure and go on showing the four rows it had.
    ASSERT_TRUE(zor::SqlConnection(files().getDatabaseFile()).execute("drop table samples").wasOk());
    EXPECT_FALSE(manager.reloadSamples());
    EXPECT_EQ(manager.getSamples()->size(), 4);

    juce::String notSaved;
    EXPECT_TRUE(
        manager.addSamplesFromFiles({writeTone(test::scratchFile("a.wav"), 100).getFullPathName()}, {}, &notSaved)
            .empty());
    EXPECT_EQ(notSaved, "No such table: samples") << "what it is, and not a guess";
}

TEST_F(SampleManager, AddsABatchWithOneReloadAndNeverReplacesAFile)
{
    // Notices still waiting from the set-up are delivered before the counter subscribes. Otherwise
    // they could be counted as reloads of this batch.
    test::pumpMessages();
    ReloadCounter reloads;
    const MessageSubscription subscription(manager, reloads, Delivery::asynchronous);

    test::scratchFile("notes.txt").replaceWithText("no audio");
    // Of the four paths only the two tones count: the text file and the folder are passed over
    // without spoiling the batch. Both tones are called kick.wav, so the second copy has to take
    // the name "kick (2).wav".
    const auto added = manager.addSamplesFromFiles({writeTone(test::scratchFile("a/kick.wav"), 100).getFullPathName(),
                                                    test::scratchFile("notes.txt").getFullPathName(),
                                                    test::scratchFile("a").getFullPathName(),
                                                    writeTone(test::scratchFile("b/kick.wav"), 200).getFullPathName()});
    test::pumpMessages();

    ASSERT_EQ(added.size(), 2U);
    EXPECT_EQ(reloads.count, 1);
    // 100 Hz is 69 + 12 * log2(100 / 440) = 43.35, which rounds to note 43.
    EXPECT_EQ(added[0]->getRootNote(), 43);
    EXPECT_NEAR(added[0]->getRootFrequency(), 100.0, 0.5);
    EXPECT_EQ(contentsOf(imported), "kick (2).wav|kick.wav");
    EXPECT_EQ(hertzOf(added[0]->getDescriptor().uuid), 100);
    EXPECT_EQ(hertzOf(added[1]->getDescriptor().uuid), 200);
    EXPECT_EQ(store().getTagNames(), juce::StringArray("Imported"));
}

TEST_F(SampleManager, AFailedCopyLeavesNoRowAndAFailedRowNoCopy)
{
    const auto file = writeTone(test::scratchFile("kick.wav"), 100);
    // With half the file's size the copy itself fails. With the full size the copy fits but the
    // row does not, and the finished copy has to be removed again.
    for (const auto room : {file.getSize() / 2, file.getSize()})
    {
        const test::FullDisk full(static_cast<size_t>(room));
        EXPECT_TRUE(manager.addSamplesFromFiles(file.getFullPathName()).empty());
        EXPECT_EQ(contentsOf(imported), "");
    }
    EXPECT_TRUE(store().readAllSamples()->empty());
}

TEST_F(SampleManager, ACopyThatARescanFoundBeforeItsRowWasWrittenKeepsOneRow)
{
    const auto tone = writeTone(test::scratchFile("kick.wav"), 100);
    // The hook runs when the copy is in the folder and its row is not yet written. The re-scan
    // started here finds the copy and gives it a row, so the batch must take over that row and not
    // insert a second one.
    manager.onCopiesMade = [&]
    {
        ASSERT_TRUE(task.rescanImportedFolder());
        EXPECT_EQ(waitForTask().added, 1);
    };
    const auto added = manager.addSamplesFromFiles(tone.getFullPathName());

    const auto rows = store().readAllSamples().value();
    ASSERT_EQ(rows.size(), 1U);
    ASSERT_EQ(added.size(), 1U);
    EXPECT_EQ(added[0]->getDescriptor().uuid, rows[0].uuid);
    EXPECT_EQ(hertzOf(rows[0].uuid), 100);
}

TEST_F(SampleManager, DeletesAFileOnlyOnceNoRowUsesItAndNeverALinkedOne)
{
    const auto first = addTone("kick.wav", 100);
    // Adding a file that is already in the library makes a second row and no second copy, so both
    // rows now depend on kick.wav.
    const auto second = manager.addSamplesFromFiles(manager.getSampleFile(first).getFullPathName())[0]->getDescriptor();
    manager.copyImported = false;
    const auto linked = addTone("linked.wav", 200);
    ASSERT_EQ(contentsOf(imported), "kick.wav");

    EXPECT_TRUE(manager.deleteSample(first, true).wasOk());
    {
        // With no room to write, the row cannot be removed, so the file must stay too. Deleting
        // the file first would leave a row without sound.
        const test::FullDisk full;
        EXPECT_TRUE(manager.deleteSample(second, true).failed());
    }
    EXPECT_EQ(hertzOf(second.uuid), 100);

    // The empty descriptor matches no row, and deleting it still counts as success.
    for (const auto& record : {second, linked, ZOR_SampleDescriptor()})
        EXPECT_TRUE(manager.deleteSample(record, true).wasOk());
    EXPECT_EQ(manager.getSamples()->size(), 0);
    EXPECT_EQ(contentsOf(files().libraryFolder), "Imported");
    EXPECT_TRUE(juce::File(linked.linkPath).existsAsFile());
}

TEST_F(SampleManager, NamesTheMissingSampleThatWasAskedForAndKeepsTheCurrentOne)
{
    const auto gone = addTone("gone.wav", 100);
    const auto here = addTone("here.wav", 200);
    manager.getSampleFile(gone).deleteFile();
    // The note in the row outranks the pitch of the tone: note 36 is 440 * 2^((36 - 69) / 12) =
    // 65.406 Hz, although the file sounds at 200 Hz.
    ASSERT_TRUE(manager.changeSample(here.uuid, [](auto& row) { row.midiNote = "36"; }).wasOk());

    const auto current = manager.loadSampleByUuid(here.uuid);
    EXPECT_NEAR(current->getRootFrequency(), 65.406, 0.001);

    EXPECT_EQ(manager.loadSampleByUuid(gone.uuid), nullptr);
    EXPECT_EQ(manager.getMissingUuid(), gone.uuid);
    EXPECT_EQ(manager.loadSampleByUuid("no row"), nullptr);
    EXPECT_EQ(manager.getMissingUuid(), "no row");
    EXPECT_EQ(manager.getCurrentSample(), current);

    // A successful load clears both the missing uuid and the view window, even when the sample is
    // the one already loaded.
    manager.setViewWindow({0.0f, 0.1f, true});
    manager.loadSampleByUuid(here.uuid);
    EXPECT_FALSE(manager.getMissingUuid());
    EXPECT_FALSE(manager.getViewWindow().valid);
}

TEST_F(SampleManager, BringsOldRowsWithAFullPathIntoTheLibraryAtStartUp)
{
    const auto outside = writeTone(test::scratchFile("Boom.wav"), 100);
    // The name is already taken in the folder of the tag, so the file that comes in must become
    // "Boom (2).wav" and leave this one alone.
    writeTone(files().libraryFolder.getChildFile("808/Boom.wav"), 200);
    ASSERT_TRUE(store().insertSampleRow({.local_path = outside.getFullPathName(), .uuid = "old", .primaryTag = "808"}));

    EXPECT_EQ(ZOR_SampleManager().getSample(0).local_path, "/808/Boom (2).wav");
    EXPECT_EQ(hertzOf("old"), 100);
}

TEST_F(SampleManager, LoadsTheRightSampleOnAWorkerWhileTheListChanges)
{
    const auto wanted = addTone("wanted.wav", 100);
    const auto other = addTone("other.wav", 200);

    // Declared after the two records it refers to, the thread is stopped and joined before they
    // are destroyed.
    const std::jthread worker(
        [&](const std::stop_token& stop)
        {
            while (!stop.stop_requested())
                ASSERT_EQ(manager.loadSampleByUuid(wanted.uuid)->getDescriptor().name, "wanted.wav");
        });
    // The tags A and Z sort before and after the tag of the wanted sample, so its index keeps
    // changing. A load that looked up an index and then read a newer list would get the wrong
    // sample.
    for (int i = 0; i < 20; ++i)
        manager.changeSample(other.uuid, [&](auto& row) { row.primaryTag = i % 2 == 0 ? "A" : "Z"; });
}

TEST_F(SampleManager, FilesASampleUnderATagWithoutLosingOrReplacingAnything)
{
    // The imported folder now lies outside the library folder, while the stored paths still begin
    // with /Imported.
    ASSERT_TRUE(files().setImportedFolder(test::scratchFile("drive")).wasOk());
    const auto uuid = addTone("kick.wav", 100).uuid;
    writeTone(files().libraryFolder.getChildFile("808/kick.wav"), 200);

    // The tag is the one the sample already has, so the file stays where it is and only the row
    // changes.
    EXPECT_TRUE(manager.fileSample(uuid, "Imported", "Deep").wasOk());
    EXPECT_EQ(describeRows(), "/Imported/kick.wav Imported 100");
    EXPECT_EQ(manager.getSample(0).name, "Deep");
    EXPECT_EQ(manager.getSample(0).source, "SoundDesigner");

    for (const size_t room : {0U, 4000U}) // for nothing, and for the copy but not for the row
    {
        const test::FullDisk full(room);
        EXPECT_TRUE(manager.fileSample(uuid, "808", "Lost").failed());
    }
    EXPECT_EQ(describeRows(), "/Imported/kick.wav Imported 100");

    // The moves build on each other. 808 already has a kick.wav, hence the "(2)", which the file
    // then keeps. The slash in "../New" is replaced in the folder's name but not in the tag, so
    // the folder cannot end up outside the library.
    const std::pair<const char*, const char*> moves[]{{"808", "/808/kick (2).wav 808 100"},
                                                      {"../New", "/.._New/kick (2).wav ../New 100"},
                                                      {"Imported", "/Imported/kick (2).wav Imported 100"}};
    for (const auto& [tag, row] : moves)
    {
        EXPECT_TRUE(manager.fileSample(uuid, tag, "Deep").wasOk());
        EXPECT_EQ(describeRows(), row);
    }
    EXPECT_EQ(contentsOf(files().libraryFolder), ".._New|808|808/kick.wav|Imported");
    EXPECT_EQ(contentsOf(test::scratchFile("drive")), "kick (2).wav");

    manager.copyImported = false;
    const auto linked = addTone("linked.wav", 300);
    // Filing a linked sample copies it into the library, and the user's own file stays in place.
    EXPECT_TRUE(manager.fileSample(linked.uuid, "808", "Copied").wasOk());
    EXPECT_EQ(manager.findSampleByUuid(linked.uuid).local_path, "/808/linked.wav");
    EXPECT_TRUE(juce::File(linked.linkPath).existsAsFile());
}
