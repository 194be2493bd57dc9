/*
 * Tests the store on real database files: what it writes and reads back, and what it does when the
 * file is damaged, read-only, locked or on a full disk. Most checks go through the one shared
 * store, while separate connections play another program or another instance. Deleting the store's
 * instance closes its connection, and the next call to store() opens the files again as they then
 * stand. Several tests use this to swap files in between, so the order of closing, replacing and
 * reopening matters.
 */
#include "library/database/PersistentStore.h"

#include "library/SampleManager.h"
#include "platform/Notices.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <map>

namespace
{
// Asks for the instance each time, since a reference kept across deleteInstance() would dangle.
ZOR_PersistentStore& store()
{
    return *ZOR_PersistentStore::getInstance();
}

juce::File databaseFile()
{
    return ZOR_FileManager::getInstance()->getDatabaseFile();
}

// The name and the path are derived from the uuid, so records with different uuids differ in all
// three. The row id is left for the database to give.
ZOR_SampleDescriptor record(const juce::String& uuid)
{
    return {.name = "name of " + uuid, .local_path = "/808/" + uuid, .uuid = uuid};
}

/** What another program sees: one line for each row. */
juce::String query(const juce::String& sql, const juce::File& file = databaseFile())
{
    // The connection is the query's own, so it sees what has been committed and not what the store
    // may hold in memory.
    juce::String text;
    const auto append = [&](std::span<const ZOR_SqlValue> row)
    {
        // Comparing addresses finds the last cell even when another cell has an equal value. Cells
        // 1 and x give "1|x" and a line end.
        for (const auto& cell : row)
            text << cell.toString() << (&cell == &row.back() ? "\n" : "|");
    };
    EXPECT_TRUE(zor::SqlConnection(file).execute(sql, {}, append).wasOk());
    return text;
}
} // namespace

TEST(PersistentStore, RowsComeBackAsTheyWereWrittenWhateverTheirTextsHold)
{
    auto sample = record("x'; drop table samples; --");
    sample.name = juce::String::fromUTF8("O'Brien \xc3\xa9\xe9\x9f\xb3 \"?\"");
    sample.midiNote = "36";
    // 65.40625 is 65 + 13/32, which binary floating point holds exactly, so the comparison below
    // needs no tolerance.
    sample.detectedPitch = 65.40625;
    sample.linkTo(juce::File("/home/me/kick.wav"));
    ASSERT_TRUE(store().insertSampleRow(sample).wasOk());
    ASSERT_TRUE(store().insertSampleRow(record("other")).wasOk());

    // The first row of a new table gets id 1. The local record must carry it too before the two
    // can be equal.
    sample.id = 1;
    EXPECT_EQ(store().readAllSamples()->front(), sample);

    sample.tags = "warm";
    EXPECT_TRUE(store().updateSampleRow(sample).wasOk());
    EXPECT_TRUE(store().updateSampleRow(record("unknown")).failed());
    EXPECT_EQ(query("select _ID, local_path, tags, source from samples"),
              "1|/home/me/kick.wav|warm|linked\n2|/808/other||user\n");

    // Pasted into a statement between quotes, this text would make a condition that is true for
    // each row. As a plain value it matches no uuid, and deleting nothing counts as success.
    EXPECT_TRUE(store().deleteSampleRows("' or ''='").wasOk());
    EXPECT_TRUE(store().deleteSampleRows(sample.uuid).wasOk());
    EXPECT_EQ(query("select uuid from samples"), "other\n");
}

TEST(PersistentStore, KeepsFavouritesRecentsAndTags)
{
    for (const auto* uuid : {"b", "a", "c", "' a"})
        ASSERT_TRUE(store().setFavourite(uuid, true).wasOk());
    ASSERT_TRUE(store().setFavourite("c", false).wasOk());
    EXPECT_EQ(store().getFavouriteUuids().joinIntoString(","), "b,a");

    // Eleven touches: z, seven times a, then b, c, b. The list is newest first and names a record
    // once, so it reads b, c, a; z, the oldest touch, has dropped out.
    for (const char use : std::string("zaaaaaaabcb"))
        store().touchRecent(record(juce::String::charToString(use)));
    juce::StringArray recents;
    for (const auto& recent : store().getRecentSamples())
        recents.add(recent.name);
    EXPECT_EQ(recents.joinIntoString(","), "name of b,name of c,name of a");

    // Tags differ by case, and adding one again succeeds without a second entry.
    for (const auto* tag : {"Snares", "snares", "Snares", "Imported", "O'Brien"})
        EXPECT_TRUE(store().addTag(tag).wasOk());
    ASSERT_TRUE(store().insertSampleRow(record("a")).wasOk());
    // Both calls succeed whether or not the tag goes: O'Brien is removed, while Imported stays.
    for (const auto* tag : {"Imported", "O'Brien"})
        EXPECT_TRUE(store().removeTagIfUnused(tag).wasOk());
    EXPECT_EQ(store().getTagNames().joinIntoString(","), "Snares,snares,Imported");
}

TEST(PersistentStore, ADamagedFileThatCannotBeSetAsideFailsEveryOperationSayingSoAndIsLeftAlone)
{
    const auto contents = juce::String::repeatedString("not a database ", 500);
    // Written before this test first calls store(), so the damage is met when the database is
    // opened.
    databaseFile().replaceWithText(contents);
    {
        // Setting the file aside means renaming it within this folder, which the missing write
        // permission prevents.
        const test::ReadOnlyFolder readOnly(databaseFile().getParentDirectory());
        EXPECT_FALSE(store().readAllSamples());
        EXPECT_EQ(store().insertSampleRow(record("a")).getErrorMessage(), "The library's database is damaged");
        EXPECT_TRUE(store().addTag("a").failed());
        EXPECT_TRUE(store().backUpTo(test::scratchFile("backups/copy.db")).failed());
        EXPECT_EQ(test::scratchFile("backups").getNumberOfChildFiles(juce::File::findFiles), 0);
        ZOR_PersistentStore::deleteInstance();
    }
    EXPECT_EQ(databaseFile().loadFileAsString(), contents);

    const auto notices = zor::takeNotices();
    // Four operations failed above, but the user is told once.
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_TRUE(notices[0].text.contains(databaseFile().getFullPathName() + ", is damaged, and could not be set aside"))
        << notices[0].text;
}

TEST(PersistentStore, AReadOnlyLibraryIsReadWhateverItsJournalHoldsAndNeverChanged)
{
    const auto folder = databaseFile().getParentDirectory();
    using Files = std::map<juce::String, juce::MemoryBlock>;
    // A snapshot of names and contents, subfolders included, so that a file added, removed or
    // changed makes two snapshots differ.
    const auto filesInFolder = [&]
    {
        Files files;
        for (const auto& file : folder.findChildFiles(juce::File::findFiles, true))
            file.loadFileAsData(files[file.getRelativePathFrom(folder)]);
        return files;
    };

    // The rows stay in the journal until the last connection closes, which a crash never does.
    constexpr int kRows = 20;
    for (int number = 0; number < kRows; ++number)
        ASSERT_TRUE(store().insertSampleRow(record(juce::String(number))).wasOk());
    // Taken while the store is open, so the journal is among the files. The close on the next line
    // joins it to the database and removes it, hence the order.
    const auto leftByACrash = filesInFolder();
    ZOR_PersistentStore::deleteInstance();
    const auto closed = filesInFolder();
    // Makes sure that the two snapshots really are different situations.
    ASSERT_FALSE(closed.contains("Quarvo.db-wal"));

    auto withoutSharedMemory = leftByACrash;
    withoutSharedMemory.erase("Quarvo.db-shm");
    for (const auto& [situation, files] : {std::pair("closed", closed),
                                           {"left by a crash", leftByACrash},
                                           {"without the journal's shared memory", withoutSharedMemory}})
    {
        SCOPED_TRACE(situation);
        // What an earlier situation left must go first: a journal from one would otherwise lie
        // beside the database of another. No store is open here, as each round ends by deleting
        // it.
        for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "Quarvo.db*"))
            ASSERT_TRUE(file.deleteFile());
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(folder.getChildFile(name).replaceWithData(bytes.getData(), bytes.getSize()));

        {
            const test::ReadOnlyFolder readOnly(folder);
            // A failed read counts as no rows, so it fails the comparison instead of ending the
            // test.
            EXPECT_EQ(store().readAllSamples().value_or(std::vector<ZOR_SampleDescriptor>()).size(), kRows);
            EXPECT_TRUE(store().insertSampleRow(record("new")).failed());
            EXPECT_TRUE(store().setFavourite("0", true).failed());
            EXPECT_TRUE(store().getFavouriteUuids().isEmpty());
            // Closed while the folder is still read-only, so that the comparison below covers the
            // close too.
            ZOR_PersistentStore::deleteInstance();
        }
        EXPECT_TRUE(filesInFolder() == files) << "the files are as they were";
    }
}

TEST(PersistentStore, TheCopyThatAReadOnlyLibraryIsReadFromIsHeldAndOneThatACrashLeftIsSwept)
{
    // A journal full of rows, as a crash leaves it but without its shared memory, which the copy must take with it,
    // and the copy of an instance that died.
    ASSERT_TRUE(store().insertSampleRow(record("a")).wasOk());
    // The bytes are kept in memory because closing the store removes the journal. They are put
    // back after the close.
    std::map<juce::File, juce::MemoryBlock> leftByACrash;
    for (const auto* suffix : {"", "-wal"})
    {
        const auto file = databaseFile().getSiblingFile(databaseFile().getFileName() + suffix);
        ASSERT_TRUE(file.loadFileAsData(leftByACrash[file]));
    }
    ZOR_PersistentStore::deleteInstance();
    databaseFile().getSiblingFile(databaseFile().getFileName() + "-shm").deleteFile();
    for (const auto& [file, bytes] : leftByACrash)
        ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
    const auto copies = zor::SqlConnection::scratchFolders();
    // Stands for the copy of an instance that died: the folder exists, but no connection holds it.
    const auto abandoned = copies.getChildFile(juce::String::repeatedString("a", 32));
    ASSERT_TRUE(abandoned.getChildFile("Quarvo.db").create().wasOk());
    const auto copiesNow = [&] { return copies.findChildFiles(juce::File::findDirectories, false).size(); };

    const auto folder = databaseFile().getParentDirectory();
    {
        const test::ReadOnlyFolder readOnly(folder);
        const zor::SqlConnection reader(databaseFile());
        // One is the abandoned folder, the other the copy that the reader made.
        ASSERT_EQ(copiesNow(), 2);
        {
            // Starting a manager sets off the sweep. It may finish later, so messages are pumped
            // until the folder has gone.
            const ZOR_SampleManager startedAgain;
            EXPECT_TRUE(test::pumpUntil([&] { return !abandoned.exists(); }));
        }
        ZOR_PersistentStore::deleteInstance(); // which read a copy of its own
        EXPECT_EQ(copiesNow(), 1) << "the copy that is read is held";
    }
    // The reader has been destroyed at the end of the block, and its copy went with it.
    EXPECT_EQ(copiesNow(), 0);
}

TEST(PersistentStore, AReadOnlyLibraryIsCopiedOnlyIntoAFolderOfThisUsersAlone)
{
    // The copies' folder has a name that anybody can guess in a folder that everybody can write: a link put there
    // ahead of the program leads nowhere, and a folder it made before with wider rights is narrowed.
    ASSERT_TRUE(store().insertSampleRow(record("a")).wasOk());
    juce::MemoryBlock journalLeft;
    const auto journal = databaseFile().getSiblingFile(databaseFile().getFileName() + "-wal");
    ASSERT_TRUE(journal.loadFileAsData(journalLeft));
    ZOR_PersistentStore::deleteInstance();
    // With the journal back beside the database, a reader in the read-only folder has reason to
    // make a copy.
    ASSERT_TRUE(journal.replaceWithData(journalLeft.getData(), journalLeft.getSize()));

    const auto place = juce::File::getSpecialLocation(juce::File::tempDirectory)
                           .getChildFile("quarvo-library-" + juce::String(static_cast<int>(::geteuid())));
    const auto elsewhere = test::scratchFile("somebody else's");
    ASSERT_TRUE(elsewhere.createDirectory().wasOk());
    place.deleteRecursively();
    ASSERT_TRUE(elsewhere.createSymbolicLink(place, true));

    const test::ReadOnlyFolder readOnly(databaseFile().getParentDirectory());
    {
        const zor::SqlConnection reader(databaseFile());
        // An empty File is the answer when the folder is refused. The next line checks that
        // nothing was written through the link either.
        EXPECT_EQ(zor::SqlConnection::scratchFolders(), juce::File());
        EXPECT_EQ(elsewhere.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    }

    ASSERT_TRUE(place.deleteFile());
    // The rights are set by chmod afterwards, since those of a new folder depend on the process's
    // umask.
    ASSERT_TRUE(place.createDirectory().wasOk());
    ::chmod(place.getFullPathName().toRawUTF8(), 0777);
    // The call itself narrows the rights from 0777 to 0700, which the stat below confirms.
    EXPECT_EQ(zor::SqlConnection::scratchFolders(), place);
    struct stat status = {};
    ASSERT_EQ(::stat(place.getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(PersistentStore, AFailedWriteOrBatchSaysSoAndKeepsNothing)
{
    ASSERT_TRUE(store().insertSampleRow(record("a")).wasOk());
    {
        const test::FullDisk full;
        EXPECT_TRUE(store().insertSampleRow(record("b")).failed());
        // The final query shows that this change did not stick: the row is still called "name of
        // a".
        EXPECT_TRUE(store().changeSampleRow("a", [](auto& row) { row.name = "new"; }).failed());
    }

    // A Result converts to true on success, so the function fails just when the tag was added.
    // That leaves a write for the transaction to roll back.
    const auto failsHalfWay = [] { return store().addTag("tag") ? juce::Result::fail("no") : juce::Result::ok(); };
    EXPECT_TRUE(store().inTransaction(failsHalfWay).failed());
    EXPECT_TRUE(store().getTagNames().isEmpty());

    const auto backup = test::scratchFile("copy.db");
    ASSERT_TRUE(store().backUpTo(backup).wasOk());
    EXPECT_EQ(query("select name from samples", backup), "name of a\n");
}

TEST(PersistentStore, WaitsForAnotherInstanceThatIsWriting)
{
    // Opens the store first, so that the tags table exists before the other connection inserts
    // into it.
    store();
    std::future<bool> ours;
    zor::SqlConnection other(databaseFile());
    const auto holdTheLock = [&]
    {
        // Runs on its own thread, as the write has to wait while this one holds the lock. Still
        // unfinished after 50 ms, it is waiting; it goes through once the transaction has been
        // committed, so "theirs" comes before "ours".
        ours = std::async(std::launch::async, [] { return store().addTag("ours").wasOk(); });
        EXPECT_EQ(ours.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        return other.execute("insert into tags (name) values ('theirs')");
    };

    EXPECT_TRUE(other.inTransaction(holdTheLock).wasOk());
    EXPECT_TRUE(ours.get());
    EXPECT_EQ(store().getTagNames().joinIntoString(","), "theirs,ours");
}

TEST(PersistentStore, TheWindowReadsWhileAnotherInstanceWritesAndItsOwnWritesSayWhenTheyCannotWait)
{
    // The thread matters: on the message thread a write fails at once when the database is busy,
    // whereas the test above lets one wait on another thread.
    ASSERT_TRUE(juce::MessageManager::existsAndIsCurrentThread());
    ASSERT_TRUE(store().insertSampleRow(record("a")).wasOk());

    // Its lock is the strongest there is: with the old journal, it kept even readers out.
    std::promise<void> writing, checked;
    // Two promises pass the turn: "writing" says that the lock is held, "checked" that it may be
    // released. The first is set even if locking failed, so the test cannot hang there, and the
    // failure shows in the result.
    auto other = std::async(
        std::launch::async,
        [&]
        {
            zor::SqlConnection connection(databaseFile());
            const bool locked =
                connection.execute("begin exclusive").wasOk() &&
                connection.execute("insert into samples (local_path, hash, uuid) values ('/808/b', '', 'b')").wasOk();
            writing.set_value();
            checked.get_future().wait();
            return locked && connection.execute("commit").wasOk();
        });
    writing.get_future().wait();

    // The other instance's row is not committed yet, so readers still see one.
    EXPECT_EQ(store().readAllSamples().value_or(std::vector<ZOR_SampleDescriptor>()).size(), 1u);
    EXPECT_TRUE(store().setFavourite("a", true).failed());
    EXPECT_TRUE(zor::SqlConnection::lastFailureWasBusy());
    EXPECT_TRUE(store().touchRecent(record("a")).failed());
    EXPECT_TRUE(zor::SqlConnection::lastFailureWasBusy());
    // Must come before other.get(): the thread waits for this promise, and get() waits for the
    // thread.
    checked.set_value();
    ASSERT_TRUE(other.get());

    EXPECT_EQ(store().readAllSamples()->size(), 2u);
    EXPECT_TRUE(store().setFavourite("a", true).wasOk());
    // A write that succeeds clears what the failed ones left here.
    EXPECT_FALSE(zor::SqlConnection::lastFailureWasBusy());
    EXPECT_EQ(store().getFavouriteUuids(), juce::StringArray("a"));
}

TEST(PersistentStore, ALibraryLockedAtTheStartIsReadAsSoonAsTheLockHasGone)
{
    ASSERT_TRUE(store().insertSampleRow(record("a")).wasOk());
    ZOR_PersistentStore::deleteInstance();

    // An instance that keeps everybody out, as one of an older kind does while it writes.
    auto other = std::make_unique<zor::SqlConnection>(databaseFile());
    // With a write-ahead journal, "begin exclusive" alone still lets others read, as the test
    // above shows. This mode keeps readers out as well.
    ASSERT_TRUE(other->execute("pragma locking_mode = exclusive").wasOk());
    ASSERT_TRUE(other->execute("begin exclusive").wasOk());
    ASSERT_TRUE(other->execute("insert into samples (local_path, hash, uuid) values ('/808/b', '', 'b')").wasOk());

    const ZOR_SampleManager manager;
    EXPECT_EQ(manager.getSamples()->size(), 0);
    EXPECT_TRUE(zor::SqlConnection::lastFailureWasBusy());

    ASSERT_TRUE(other->execute("commit").wasOk());
    // In exclusive locking mode a commit does not give up the lock; closing the connection does.
    other.reset();
    // Nothing here asks for a reload: the manager has to find both rows by itself while messages
    // are pumped.
    EXPECT_TRUE(test::pumpUntil([&] { return manager.getSamples()->size() == 2; }));
}

TEST(PersistentStore, ATextThatIsNotUtf8IsReadWithAReplacementCharacterInPlaceOfWhatIsNot)
{
    juce::String read;
    // The byte ff cannot occur in UTF-8 and becomes the replacement character, while 41 is a plain
    // "A" and is kept.
    ASSERT_TRUE(zor::SqlConnection(test::scratchFile("other.db"))
                    .execute("select cast(x'ff41' as text)", {}, [&](auto row) { read = row[0].toString(); })
                    .wasOk());
    EXPECT_EQ(read, juce::String::fromUTF8("\xef\xbf\xbd") + "A");
}
