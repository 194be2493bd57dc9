/*
 * Runs moves of the Imported folder against real files, and checks that the sample rows still find
 * their audio, that the user's own files stay, and that leftovers go. The plain tests go through
 * plan() and then confirm(), which work on the fixture's task in this process. The interrupted
 * ones call relocateImportedFolder() in a forked child, which is killed or disturbed at a chosen
 * file change, while the parent inspects what remains on disk. Because parent and child share the
 * database file, the store's instance is deleted before such a fork.
 */
#include "library/imported/Relocation.h"

#include "library/LibraryFixture.h"
#include "library/imported/CopyJournal.h"
#include "platform/SafeWrite.h"
#include "support/Tripwire.h"

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace
{
/** Of a file of the user's that has the name of one of the program's drafts, and that nobody writes. */
const juce::String kUsersDraftName = ".0123456789abcdef0123456789abcdef.tmp";

class Relocation : public test::LibraryFixture
{
protected:
    /** Moves the Imported folder to `target` in a child process, killed outright at the `numChanges`-th change of
        `kind` in `watched`. True when that is how it ended. */
    static bool relocationKilledAt(const juce::File& watched, int numChanges, uint32_t kind, const juce::File& target)
    {
        // The child leaves through _exit(), so it runs none of the parent's test teardown. If the
        // move ends before the chosen change comes, the child exits with 0 and the result is
        // false, which tells the caller that its change number was too high.
        const auto child = ::fork();
        if (child == 0)
        {
            const test::Tripwire tripwire(
                {watched}, numChanges, [] { ::kill(::getpid(), SIGKILL); }, kind);
            zor::ImportRun run;
            zor::relocateImportedFolder(run, target, [] {});
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    }

    // Plans a move and waits for the plan, without moving anything. Callers read the returned
    // reference before they go on to confirm(), since it refers to the task's plan and is no copy.
    const zor::RelocationPlan& plan(const juce::File& folder)
    {
        // One test may plan several times, so what the last round left is cleared first;
        // startRelocation() is expected to accept the new folder each time.
        task.cancel();
        task.dismissResults();
        EXPECT_TRUE(task.startRelocation(folder));
        waitForTask();
        return task.getPlan();
    }

    // Carries out the plan that plan() made last and waits for the end. Tests also call it after a
    // rejected plan, to show that nothing moves then.
    const zor::ImportResults& confirm()
    {
        task.confirmRelocation();
        return waitForTask();
    }

    // The child passes the first three back as its exit code, 0 to 2. The parent sets killed
    // itself when the child did not exit normally, so the order here must stay within what an exit
    // code can carry.
    enum Outcome
    {
        undisturbed,
        reportedSuccess,
        reportedFailure,
        killed
    };

    /** Moves a library of three samples, one of which needs another name, in a process that `mishap` strikes.
        Whatever comes of it, every row must still play. */
    Outcome relocateWithMishap(int numChanges, const std::function<void(zor::ImportRun&)>& mishap)
    {
        // Each round has a home of its own, and both singletons are deleted so that they are made
        // anew for it. Otherwise round 2 would start from what round 1 left behind.
        const auto home = test::scratchFile("home " + juce::String(numChanges));
        const auto target = home.getChildFile("drive");
        ZOR_PersistentStore::deleteInstance();
        ZOR_FileManager::deleteInstance();
        test::useHome(home);

        const auto oldFolder = files().getImportedFolder();
        const std::pair<const char*, int> samples[]{{"a.wav", 100}, {"b.wav", 110}, {"c.wav", 120}};
        for (const auto& [name, hertz] : samples)
        {
            // The file's name serves as the uuid, so the row can be looked up after the move even
            // when its file had to be renamed.
            const auto path = files().toStoredPath(writeTone(oldFolder.getChildFile(name), hertz));
            EXPECT_TRUE(store().insertSampleRow({.local_path = path, .uuid = name}).wasOk());
        }
        // This file of the user's takes the name b.wav in the target first, which forces the 110
        // Hz sample to become "b (2).wav".
        writeTone(target.getChildFile("b.wav"), 200);
        ZOR_PersistentStore::deleteInstance(); // a connection must not cross a fork

        const auto child = ::fork();
        if (child == 0)
        {
            zor::ImportRun run;
            // The tripwire is set before the move starts and watches the data folder and both ends
            // of the move, so changes to the records count as well as copies and removals.
            const test::Tripwire tripwire({files().dataFolder, oldFolder, target}, numChanges, [&] { mishap(run); });
            // Whether the tripwire struck is asked first: a move that ended before change
            // numChanges is undisturbed whatever its results say, and that is what ends the
            // caller's loop.
            zor::relocateImportedFolder(run, target, [] {});
            ::_exit(!tripwire.hasStruck()       ? undisturbed
                    : run.results.wentThrough() ? reportedSuccess
                                                : reportedFailure);
        }

        int status = 0;
        ::waitpid(child, &status, 0);
        const auto outcome = WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : killed;
        zor::rollBackUnfinishedRelocation(); // as the next start does

        SCOPED_TRACE("after change " + std::to_string(numChanges));
        // This holds for each outcome, killed included: a.wav must still sound at 100 Hz, b.wav at
        // 110 and c.wav at 120, wherever their rows now point.
        for (const auto& [uuid, hertz] : samples)
            EXPECT_EQ(hertzOf(uuid), hertz);
        EXPECT_TRUE(target.getChildFile("b.wav").existsAsFile());

        if (outcome == undisturbed || outcome == reportedSuccess)
        {
            // A finished move has four rows for three samples, because the user's 200 Hz b.wav has
            // been added as a sample too.
            EXPECT_EQ(describeRows(), "/Imported/a.wav Imported 100|/Imported/b (2).wav Imported 110|"
                                      "/Imported/b.wav Imported 200|/Imported/c.wav Imported 120");
            EXPECT_EQ(contentsOf(oldFolder), "");
        }
        else if ((outcome == reportedFailure || outcome == killed) && files().isImportedFolderDefault())
        {
            // If the folder is still the default, the move did not take effect, so the copies must
            // be gone and just the user's file left. A child killed after the switch has a new
            // folder by then and is held only to the checks above.
            EXPECT_EQ(contentsOf(target), "b.wav");
        }
        return outcome;
    }

    // Repeats the move with the mishap at change 1, then 2, and so on, until a move ends before
    // its change comes. A failed check ends the loop too, so that one fault is not reported for
    // each later step.
    void expectToSurviveAtEveryStep(const std::function<void(zor::ImportRun&)>& mishap)
    {
        int numChanges = 1;
        while (relocateWithMishap(numChanges, mishap) != undisturbed && !HasFailure())
            ++numChanges;
        // The last round is the one that was not struck, so a count of 16 means that changes 1 to
        // 15 each had their mishap.
        EXPECT_GT(numChanges, 15) << "the tripwire must have seen the copies, the rows, the switch and the clean-up";
    }

    const juce::File drive = test::scratchFile("drive");
};
} // namespace

TEST_F(Relocation, ThereAndBackKeepsEverySampleItsUuid)
{
    const auto clashing = addTone("kick.wav", 100);
    const auto same = addTone("same.wav", 110);
    addTone("kick (2).wav", 120);
    manager.getSampleFile(addTone("gone.wav", 130)).deleteFile();
    imported.getChildFile("Notes/.read me").create();
    writeTone(drive.getChildFile("kick.wav"), 200);
    writeTone(drive.getChildFile("same.wav"), 110);
    writeTone(drive.getChildFile("Theirs/x.wav"), 210);

    const auto& there = plan(drive);
    // Found are kick, same and kick (2), missing is gone. To add are the drive's kick.wav and
    // Theirs/x.wav, but not its same.wav, which equals the sample of that name; Theirs is the one
    // new tag folder.
    EXPECT_EQ(std::tuple(there.rowsFound, there.rowsMissing, there.filesToAdd.size(), there.numNewTagFolders),
              std::tuple(3, 1, 2U, 1));
    // Two copies are due, kick.wav and kick (2).wav. The identical same.wav needs none, and the
    // file in Notes is empty.
    EXPECT_EQ(there.bytesToCopy, 2 * drive.getChildFile("kick.wav").getSize());
    EXPECT_TRUE(files().isImportedFolderDefault());

    // Added between plan and confirmation, this sample must move as well: four are moved although
    // the plan found three.
    addTone("late.wav", 140);
    const auto results = confirm();
    EXPECT_EQ(std::tuple(results.moved, results.added, results.folder), std::tuple(4, 2, drive));
    EXPECT_EQ(contentsOf(files().libraryFolder), "Imported");

    // The 100 Hz kick becomes "kick (3).wav", since the drive's file holds the plain name and
    // another sample holds "(2)". The row of gone.wav stays, with 0 for a file that is not there.
    const auto* const rows = "/Imported/Theirs/x.wav Theirs 210|/Imported/gone.wav Imported 0|"
                             "/Imported/kick (2).wav Imported 120|/Imported/kick (3).wav Imported 100|"
                             "/Imported/kick.wav Imported 200|/Imported/late.wav Imported 140|"
                             "/Imported/same.wav Imported 110";
    EXPECT_EQ(describeRows(), rows);

    plan(imported);
    EXPECT_TRUE(confirm().wentThrough());
    EXPECT_EQ(describeRows(), rows);
    EXPECT_EQ(hertzOf(clashing.uuid), 100);
    // The row itself was kept; it was not replaced by a new one for the identical file that lay in
    // the drive.
    EXPECT_EQ(manager.findSampleByUuid(same.uuid).source, "user");
    EXPECT_TRUE(imported.getChildFile("Notes/.read me").exists());
    EXPECT_FALSE(drive.exists());
    EXPECT_FALSE(files().dataFolder.getChildFile("ImportedLocation.txt").exists());
}

TEST_F(Relocation, RejectsFoldersThatWouldLoseSamples)
{
    writeTone(imported.getChildFile("Kicks/a.wav"), 100);
    imported.createSymbolicLink(test::scratchFile("alias"), false);
    // A copy of Kicks/a.wav to trap/Kicks would go through this link and land back in the old
    // folder, so trap has to be refused although it lies elsewhere.
    imported.getChildFile("Kicks").createSymbolicLink(test::scratchFile("trap/Kicks"), false);
    test::scratchFile("file").create();

    const auto* const overlaps = "Choose a folder that is not inside, or around, your current Imported folder.";
    const std::pair<juce::File, const char*> cases[]{
        {imported, "This is already your Imported folder."},
        {test::scratchFile("alias"), "This is already your Imported folder."},
        {test::scratchFile("alias/new"), overlaps},
        {files().dataFolder, overlaps},
        {files().libraryFolder.getChildFile("808"), "Choose a folder outside the Quarvo library."},
        {test::scratchFile("file"), "Quarvo can't create that folder."},
        {test::scratchFile("trap"), "Quarvo can't save files in that folder."}};

    for (const auto& [folder, text] : cases)
    {
        EXPECT_EQ(plan(folder).rejectionText, text) << folder.getFullPathName();
        confirm();
    }
    {
        // The scope limits the full disk to this one plan.
        const test::FullDisk full;
        EXPECT_EQ(plan(drive).rejectionText, "Quarvo can't save files in that folder.");
    }
    EXPECT_EQ(contentsOf(drive), "");
    EXPECT_EQ(contentsOf(files().libraryFolder), "Imported|Imported/Kicks|Imported/Kicks/a.wav");
}

TEST_F(Relocation, RejectsADriveWithoutEnoughRoom)
{
    // A sparse file takes no room where it lies, but its copy would.
    const auto huge = imported.getChildFile("huge.wav");
    ASSERT_TRUE(huge.create() && drive.createDirectory());
    // A file as large as the whole volume cannot fit in its free space, whatever the machine. The
    // free amount varies between runs, hence the wildcard in the expected text.
    const auto bytes = drive.getVolumeTotalSize();
    std::filesystem::resize_file(huge.getFullPathName().toStdString(), static_cast<std::uintmax_t>(bytes));

    const auto text = plan(drive).rejectionText;
    ASSERT_TRUE(text.matchesWildcard("There isn't enough room there: your samples need " +
                                         juce::File::descriptionOfSizeInBytes(bytes) + " and only * is free.",
                                     false))
        << text;
    confirm();
    EXPECT_TRUE(files().isImportedFolderDefault());
    EXPECT_EQ(contentsOf(drive), "");
}

TEST_F(Relocation, FollowsNoLinkAndKeepsRowsThatDependOnOnePlaying)
{
    writeTone(test::scratchFile("outside/a.wav"), 100);
    test::scratchFile("outside").createSymbolicLink(imported.getChildFile("Link"), false);
    ASSERT_TRUE(store().insertSampleRow({.local_path = "/Imported/Link/a.wav", .uuid = "through a link"}).wasOk());
    // With copying off, linked.wav is used where it lies. That is inside Imported, so it moves
    // like the rest.
    manager.copyImported = false;
    manager.addSamplesFromFiles(writeTone(imported.getChildFile("linked.wav"), 110).getFullPathName());

    plan(drive);
    EXPECT_TRUE(confirm().wentThrough());
    // The row that played through the link now names the real file outside, because the link is
    // not carried over to the drive.
    EXPECT_EQ(describeRows(), ".../outside/a.wav Imported 100|/Imported/linked.wav Imported 110");
    EXPECT_EQ(contentsOf(drive), "linked.wav");
}

TEST_F(Relocation, AHalfCopyOfAKilledMoveStaysBehindWhenTheMoveIsMadeAgain)
{
    addTone("a.wav", 100);
    manager.addSamplesFromFiles(
        test::writeWav(test::scratchFile("Long.wav"), test::makeSine(110, 120, kRate), kRate).getFullPathName());
    const auto rowsBefore = describeRows();
    ASSERT_TRUE(drive.createDirectory() && drive.getChildFile(kUsersDraftName).replaceWithText("the user's"));
    ZOR_PersistentStore::deleteInstance(); // a connection must not cross a fork

    ASSERT_TRUE(test::killedAtFirstWrite(drive,
                                         [&]
                                         {
                                             zor::ImportRun run;
                                             zor::relocateImportedFolder(run, drive, [] {});
                                         }));
    // The draft's name is not known beforehand, but it is as long as the user's: two names of 37
    // characters and the "|" between them make 75.
    ASSERT_EQ(contentsOf(drive).length(), 2 * kUsersDraftName.length() + 1) << "the copy was under way";
    ASSERT_TRUE(test::pumpUntil([&] { return test::nobodyHoldsFilesIn(drive); }));
    EXPECT_EQ(describeRows(), rowsBefore);
    EXPECT_TRUE(files().isImportedFolderDefault());

    // Another instance is still writing this one.
    const auto busy = zor::draftFor(imported.getChildFile("b.wav"));
    const int writer = ::open(busy.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    // The lock is held until the descriptor is closed at the end of the test, so this draft counts
    // as in use throughout the move and must survive it, unlike the one the killed child left.
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    const auto& again = plan(drive);
    // Neither the user's draft nor the busy one counts as a sample: nothing is to be added, and
    // the two items are a.wav and Long.wav.
    EXPECT_EQ(std::tuple(again.filesToAdd.size(), again.items.size()), std::tuple(0U, 2U));
    EXPECT_EQ(contentsOf(drive), kUsersDraftName) << "planning took away the draft that the killed move made";
    EXPECT_TRUE(confirm().wentThrough());
    EXPECT_EQ(contentsOf(drive), kUsersDraftName + "|Long.wav|a.wav");
    EXPECT_EQ(describeRows(), rowsBefore);
    EXPECT_TRUE(busy.existsAsFile());
    ::close(writer);
}

TEST_F(Relocation, WhatAKilledMoveCopiedGoesAtTheNextStartAndTheRowsKeepTheirFiles)
{
    addTone("a.wav", 100);
    addTone("b.wav", 110);
    writeTone(imported.getChildFile("Kicks/c.wav"), 120);
    writeTone(drive.getChildFile("mine.wav"), 200);
    ASSERT_TRUE(drive.getChildFile(kUsersDraftName).replaceWithText("the user's"));
    const auto rowsBefore = describeRows();
    ZOR_PersistentStore::deleteInstance(); // a connection must not cross a fork

    // Killed once its first copy in the drive itself has its name, after the planning's test of the drive; the one in
    // a folder that it made is complete too.
    ASSERT_TRUE(relocationKilledAt(drive, 2, IN_MOVED_TO, drive));
    ASSERT_EQ(contentsOf(drive), kUsersDraftName + "|Kicks|Kicks/c.wav|a.wav|mine.wav");
    ASSERT_TRUE(test::pumpUntil([&] { return test::nobodyHoldsFilesIn(drive); }));

    // What a damaged list may hold besides.
    const auto mine = juce::JSON::toString(drive.getChildFile("mine.wav").getFullPathName());
    const auto journal = files().dataFolder.getChildFile("Relocating.txt");
    // Three of these lines name the user's mine.wav, the last of them cut off before its bracket.
    // None may lead the clean-up to delete that file.
    ASSERT_TRUE(journal.appendText("not a list\n[\"copy\"]\n[\"folder\", \"relative\"]\n[\"other\", " + mine +
                                   "]\n[\"copy\", " + mine + ", " + mine + "]\n[\"file\", " + mine));

    {
        // Constructing a manager stands for the next start. The clean-up may still be running when
        // the constructor returns, so the test waits for its result.
        const ZOR_SampleManager startedAgain;
        EXPECT_TRUE(test::pumpUntil([&] { return contentsOf(drive) == kUsersDraftName + "|mine.wav"; }))
            << contentsOf(drive);
    }
    EXPECT_TRUE(files().isImportedFolderDefault());
    EXPECT_EQ(describeRows(), rowsBefore);
    EXPECT_EQ(contentsOf(imported), "Kicks|Kicks/c.wav|a.wav|b.wav");
}

TEST_F(Relocation, AMoveKilledWhileItRemovesTheOldFilesHasTheRestRemovedAtTheNextStart)
{
    const auto a = addTone("a.wav", 100);
    const auto b = addTone("b.wav", 110);
    writeTone(imported.getChildFile("Kicks/c.wav"), 120);
    ZOR_PersistentStore::deleteInstance(); // a connection must not cross a fork

    // Killed once it has removed the first of the old files.
    ASSERT_TRUE(relocationKilledAt(imported, 1, IN_DELETE, drive));
    // The new folder was already in force when the first old file went, so the next start has to
    // finish the removal and not undo the move.
    ASSERT_EQ(files().getImportedFolder(), drive);
    ASSERT_NE(contentsOf(imported), "") << "the removal was under way";

    {
        const ZOR_SampleManager startedAgain;
        EXPECT_TRUE(test::pumpUntil([&] { return contentsOf(imported).isEmpty(); })) << contentsOf(imported);
    }
    EXPECT_EQ(contentsOf(drive), "Kicks|Kicks/c.wav|a.wav|b.wav");
    EXPECT_EQ(std::pair(hertzOf(a.uuid), hertzOf(b.uuid)), std::pair(100, 110));
    EXPECT_FALSE(files().dataFolder.getChildFile("Relocating.txt").exists());
}

TEST_F(Relocation, SurvivesBeingKilledAtEveryStep)
{
    expectToSurviveAtEveryStep([](zor::ImportRun&) { ::kill(::getpid(), SIGKILL); });
}

TEST_F(Relocation, SurvivesADiskThatFillsAtEveryStep)
{
    // Static, so that the full disk lasts beyond the callback until the child exits. It is filled
    // in the child alone; the parent's copy stays empty and its checks run on a normal disk.
    static std::optional<test::FullDisk> full;
    expectToSurviveAtEveryStep([](zor::ImportRun&) { full.emplace(); });
}

TEST_F(Relocation, SurvivesAStopAtEveryStep)
{
    // The stop is only a request, so the move ends by itself and reports either outcome, depending
    // on how far it had come.
    expectToSurviveAtEveryStep([](zor::ImportRun& run) { run.cancelRequested = true; });
}
