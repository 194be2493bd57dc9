/*
 * Checks how dropped folders, re-scans and the first preparation bring sound files into the
 * library. A drop or a re-scan runs as the fixture's import task, and the helpers wait for it and
 * return its counts. The tests then compare the rows, each described by path, tag and the pitch
 * heard in its file, with what lies on disk. Others call single steps directly on a run of their
 * own, or kill a child process halfway and start a new manager to see what it repairs. Throughout,
 * a file must have one row, a failed copy must leave nothing behind, and only one instance may
 * work at a time.
 */
#include "analysis/Notes.h"
#include "library/LibraryFixture.h"
#include "library/imported/Bookkeeping.h"
#include "library/imported/NewFiles.h"
#include "support/Tripwire.h"

namespace
{
class Import : public test::LibraryFixture
{
protected:
    // Drops the folders as full paths and waits until the task is done. The results are the task's
    // own, read once it has finished.
    const zor::ImportResults& drop(const juce::Array<juce::File>& folders)
    {
        juce::StringArray paths;
        for (const auto& folder : folders)
            paths.add(folder.getFullPathName());
        manager.importFiles(paths);
        return waitForTask();
    }

    const zor::ImportResults& rescan()
    {
        EXPECT_TRUE(task.rescanImportedFolder());
        return waitForTask();
    }

    static void move(const juce::File& from, const juce::File& to)
    {
        // The target's folder has to exist first, because moving a file does not create it.
        to.getParentDirectory().createDirectory();
        ASSERT_TRUE(from.moveFileTo(to));
    }

    static void makeOld(const juce::File& file)
    {
        // An hour ago is long enough for a file to count as settled, and not as one still
        // arriving.
        file.setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::hours(1));
    }

    /** The hidden half files of interrupted copies below a folder. */
    static juce::String draftsIn(const juce::File& folder)
    {
        // The names are joined into one text, so the pattern looks for a draft anywhere in it. If
        // there is one, the whole listing is returned, which makes a failure easier to read.
        return contentsOf(folder).matchesWildcard("*.tmp*", false) ? contentsOf(folder) : "";
    }

    juce::File inImported(const char* path) const { return imported.getChildFile(path); }
    juce::File dataFile(const char* path) const { return files().dataFolder.getChildFile(path); }

    // The space in the name is dropped from the tag and from the folder in the library, which are
    // both MyKicks.
    const juce::File kicks = test::scratchFile("My Kicks");
};
} // namespace

TEST_F(Import, ADroppedTreeIsCopiedOnceAndEachFilePlaysItsOwnAudio)
{
    int hertz = 100;
    // The pitch rises by 10 Hz per file, from 110 for kick.wav to 150, so a mix-up between files
    // shows in the rows.
    for (const auto* name : {"kick.wav", "Deep/kick.WAVE", "~a.wav", "O'Brien.wav", "\xc3\xa9\xe9\x9f\xb3.wav"})
        writeTone(test::scratchFile("My Kicks/" + juce::String::fromUTF8(name)), hertz += 10);
    // Neither the hidden file nor the link that leads back to the top may add anything. The broken
    // file is counted as unreadable.
    writeTone(kicks.getChildFile("._kick.wav"), 300);
    kicks.getChildFile("broken.wav").replaceWithText("no audio");
    kicks.createSymbolicLink(kicks.getChildFile("Deep/circle"), false);
    // A different folder with the same name shares the tag, so its kick.wav must become "kick
    // (2).wav" and not replace the first.
    const auto otherKicks = writeTone(test::scratchFile("other/My Kicks/kick.wav"), 200).getParentDirectory();
    // A dropped folder called Imported brings nothing in, just like the library's own folders
    // dropped with it.
    const auto reservedName = writeTone(test::scratchFile("Imported/a.wav"), 300).getParentDirectory();

    const auto results = drop({kicks, otherKicks, reservedName, imported, files().dataFolder});
    // Five tones from the first folder and one from its namesake.
    EXPECT_EQ(results.added, 6);
    EXPECT_EQ(results.unreadable, 1);
    EXPECT_EQ(manager.getSamples()->size(), 6) << "the manager has reloaded";

    const auto expected = juce::String::fromUTF8(
        "/Imported/MyKicks/Deep/kick.WAVE MyKicks 120|/Imported/MyKicks/O'Brien.wav MyKicks 140|"
        "/Imported/MyKicks/kick (2).wav MyKicks 200|/Imported/MyKicks/kick.wav MyKicks 110|"
        "/Imported/MyKicks/~a.wav MyKicks 130|/Imported/MyKicks/\xc3\xa9\xe9\x9f\xb3.wav MyKicks 150");
    EXPECT_EQ(describeRows(), expected);
    EXPECT_EQ(store().getTagNames(), juce::StringArray("MyKicks"));

    // The folders come in the opposite order, and still both files called kick.wav are recognised
    // as already there.
    EXPECT_EQ(drop({otherKicks, kicks}).added, 0);
    EXPECT_EQ(describeRows(), expected);
}

TEST_F(Import, ScansEnterEachLinkedFolderOnce)
{
    writeTone(kicks.getChildFile("a.wav"), 100);
    writeTone(kicks.getChildFile("Deep/b.wav"), 110);
    const auto elsewhere = writeTone(test::scratchFile("elsewhere/c.wav"), 120).getParentDirectory();
    writeTone(elsewhere.getChildFile("Sub/d.wav"), 130);
    // Covers a link out of the tree, one back to its top, a second way into the same folder, a
    // circle inside the linked folder, and a link into the library itself. Following all of them
    // blindly would never end.
    for (const auto& [target, link] : {std::pair(elsewhere, kicks.getChildFile("More")),
                                       {kicks, kicks.getChildFile("Deep/Self")},
                                       {kicks.getChildFile("Deep"), kicks.getChildFile("Deep again")},
                                       {elsewhere, elsewhere.getChildFile("Sub/Up")},
                                       {imported, kicks.getChildFile("Library")}})
        ASSERT_TRUE(target.createSymbolicLink(link, false)) << link.getFullPathName();
    const auto* const dropped =
        "/Imported/MyKicks/Deep/b.wav MyKicks 110|/Imported/MyKicks/More/Sub/d.wav "
        "MyKicks 130|/Imported/MyKicks/More/c.wav MyKicks 120|/Imported/MyKicks/a.wav MyKicks 100";

    // a.wav, Deep/b.wav and, through More, c.wav and Sub/d.wav. "Deep again" adds nothing because
    // Deep has been entered already.
    EXPECT_EQ(drop({kicks}).added, 4);
    EXPECT_EQ(describeRows(), dropped);
    EXPECT_EQ(drop({kicks}).added, 0);

    const auto moreElsewhere = writeTone(test::scratchFile("more elsewhere/e.wav"), 140).getParentDirectory();
    ASSERT_TRUE(moreElsewhere.createSymbolicLink(inImported("Linked"), false));
    // The linked folder leads back to the one being scanned, and the scan must not go round.
    ASSERT_TRUE(imported.createSymbolicLink(moreElsewhere.getChildFile("Back"), false));
    EXPECT_EQ(rescan().added, 1);
    EXPECT_EQ(describeRows(), "/Imported/Linked/e.wav Linked 140|" + juce::String(dropped));
    EXPECT_EQ(rescan().added, 0);
}

TEST_F(Import, ScansDeleteNothingAndGiveEachFileOneRowWhateverPathsLeadToIt)
{
    writeTone(kicks.getChildFile("a.wav"), 100);
    const auto elsewhere = writeTone(test::scratchFile("elsewhere/b.wav"), 110).getParentDirectory();
    // Two links lead to files and one to a folder. b.wav can be reached in two ways, and the row
    // gets the path through the linked folder.
    for (const auto& [target, link] : {std::pair(kicks.getChildFile("a.wav"), kicks.getChildFile("a again.wav")),
                                       {elsewhere.getChildFile("b.wav"), kicks.getChildFile("b.wav")},
                                       {elsewhere, kicks.getChildFile("Elsewhere")}})
        ASSERT_TRUE(target.createSymbolicLink(link, false)) << link.getFullPathName();

    // Named as a draft would be, and written by nobody, but the user's.
    const auto* const draftName = ".0123456789abcdef0123456789abcdef.tmp";
    // One lies in the dropped folder itself and one behind a link, so neither place may be tidied.
    const juce::Array usersFiles{kicks.getChildFile(draftName), elsewhere.getChildFile(draftName)};
    for (const auto& file : usersFiles)
        ASSERT_TRUE(file.replaceWithText("the user's"));

    const juce::String dropped = "/Imported/MyKicks/Elsewhere/b.wav MyKicks 110|/Imported/MyKicks/a.wav MyKicks 100";
    EXPECT_EQ(drop({kicks}).added, 2);
    EXPECT_EQ(describeRows(), dropped);

    // A link that comes before the folder it leads to, by name.
    ASSERT_TRUE(inImported("MyKicks").createSymbolicLink(inImported("Alias"), false));
    ASSERT_TRUE(inImported(draftName).replaceWithText("nobody's"));
    EXPECT_EQ(rescan().added, 0);
    EXPECT_EQ(describeRows(), dropped);

    // A row that names its file through the link, as an earlier version could make it, keeps the file to itself.
    const auto throughTheLink = [](auto& row) { row.local_path = row.local_path.replace("MyKicks", "Alias"); };
    ASSERT_TRUE(store().changeSampleRow(store().readAllSamples()->front().uuid, throughTheLink).wasOk());
    EXPECT_EQ(rescan().added, 0);
    EXPECT_EQ(store().readAllSamples()->size(), 2);

    for (const auto& file : usersFiles)
        EXPECT_TRUE(file.existsAsFile()) << file.getFullPathName();
    EXPECT_TRUE(inImported(draftName).existsAsFile()) << "that is for the sweep at the start";
}

TEST_F(Import, RealRecordingsGetThePitchOfTheirWholeSoundAndPlay)
{
    // A drop reads only what pitch detection needs, which must give what the whole recording gives. Folders
    // bring in WAV and AIFF files only, so the recordings go in as WAV.
    const juce::StringArray names{"bass_hard_c", "bass_thick_c", "bass_dnb_f", "bd_boom"};
    // These are written at 44.1 kHz with 24 bits, and the whole file is measured again further
    // down for comparison.
    for (const auto& name : names)
        test::writeWav(kicks.getChildFile(name + ".wav"), test::readAudio(test::realRecording(name + ".flac")), 44100.0,
                       24);

    const auto& results = drop({kicks});
    ASSERT_EQ(results.added, names.size());
    for (const auto rows = store().readAllSamples(); const auto& row : rows.value())
    {
        const auto file = kicks.getChildFile(juce::File(row.local_path).getFileName());
        SCOPED_TRACE(file.getFileName());
        const auto whole = ZOR_Sample::createFromFile(file);
        // Leaves out the guard frames, which are not part of the recording's counted length.
        const auto frames = whole->getChannel(0).first(static_cast<size_t>(whole->numFrames));
        const auto expected = zor::analyseNewSample(file, frames, whole->sampleRate);
        EXPECT_EQ(row.midiNote, expected.midiNote);
        EXPECT_NEAR(row.detectedPitch, expected.detectedPitch, 1e-6 * expected.detectedPitch);
        // The last letter of the bass files' names is their note. bd_boom ends in no note and is
        // not checked here.
        if (file.getFileName().startsWith("bass"))
            EXPECT_EQ(zor::pitchClassName(row.getRootNote()), file.getFileNameWithoutExtension().getLastCharacters(1));

        const auto sample = manager.loadSampleByUuid(row.uuid);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->numFrames, whole->numFrames);
        // A sample of the right length could still be silent.
        EXPECT_GT(test::rms(sample->getChannel(0).first(static_cast<size_t>(sample->numFrames))), 0.01f);
    }
}

TEST_F(Import, AFailedDropSaysWhatDidNotComeInAndKeepsNoCopyWithoutItsRow)
{
    // a.wav and c.wav are the same size, so a limit of exactly that size lets both be copied.
    // b.wav is far larger and does not fit.
    const auto size = static_cast<size_t>(writeTone(kicks.getChildFile("a.wav"), 100).getSize());
    const auto big = test::writeWav(kicks.getChildFile("b.wav"), test::makeSine(200, 20.5, kRate), kRate);
    writeTone(kicks.getChildFile("c.wav"), 300);
    juce::StringArray told;
    task.onDropFailed = [&](const juce::String& problem) { told.add(problem); };
    {
        // Both short copies succeed but their rows cannot be written, so they are removed again.
        // Together with b.wav that makes three files, and only the empty folder is left.
        const test::FullDisk noRoomForRows(size);
        EXPECT_EQ(drop({kicks}).errorText,
                  "3 files did not come in. Couldn't copy \"b.wav\". Some changes couldn't be saved. Disk I/O error.");
        EXPECT_EQ(task.getResults().added, 0);
        EXPECT_EQ(contentsOf(imported), "MyKicks");
    }
    {
        // Now the rows fit and only b.wav fails. The two others must come in and not be lost with
        // it.
        const test::FullDisk roomForRows(static_cast<size_t>(big.getSize() / 2));
        EXPECT_EQ(drop({kicks}).errorText, "Couldn't copy \"b.wav\".");
        EXPECT_EQ(task.getResults().added, 2) << "what was copied whole came in";
    }
    EXPECT_EQ(told.size(), 2) << "the drops said so";
    EXPECT_EQ(describeRows(), "/Imported/MyKicks/a.wav MyKicks 100|/Imported/MyKicks/c.wav MyKicks 300");
    EXPECT_FALSE(dataFile("ImportedSnapshot.txt").exists());

    // At 20.5 seconds b.wav is over the limit of twenty. It is counted as too long but still gets
    // its row, and nobody is told of a failure.
    EXPECT_EQ(drop({kicks}).tooLong, 1);
    EXPECT_EQ(told.size(), 2);
    EXPECT_EQ(describeRows(), "/Imported/MyKicks/a.wav MyKicks 100|/Imported/MyKicks/b.wav MyKicks "
                              "200|/Imported/MyKicks/c.wav MyKicks 300");
}

TEST(DropReport, SaysHowFarTheImportHasComeAndWhatDidNotComeIn)
{
    using Status = zor::ImportStatus;
    // With nothing found yet the text gives no number, and a total of one reads "file" and not
    // "files".
    const std::pair<juce::String, const char*> progress[]{
        {zor::describeDropProgress(Status::scanning, 0, 0), "Importing: looking for files..."},
        {zor::describeDropProgress(Status::scanning, 12, 0), "Importing: 12 files found..."},
        {zor::describeDropProgress(Status::copying, 3, 40), "Importing: copying 3 of 40 files..."},
        {zor::describeDropProgress(Status::adding, 1, 1), "Importing: adding 1 of 1 file..."}};
    for (const auto& [said, expected] : progress)
        EXPECT_EQ(said, expected);

    // Two files not copied and one not saved make three that did not come in. An import that was
    // stopped does not count as having left files out by that alone.
    const std::pair<zor::ImportResults, const char*> outcomes[]{
        {{.added = 40}, "Imported 40 files."},
        {{.added = 47, .notCopied = {juce::File("/a.wav"), juce::File("/b.wav")}, .notSaved = 1},
         "Imported 47 files. 3 files did not come in."},
        {{.added = 1, .unreadable = 1}, "Imported 1 file. 1 file did not come in."},
        {{}, "Nothing new to import."},
        {{.added = 2, .stopped = true}, "The import was stopped. Imported 2 files."}};
    for (const auto& [results, expected] : outcomes)
    {
        EXPECT_EQ(zor::describeDropOutcome(results), expected);
        EXPECT_EQ(zor::leftFilesOut(results), juce::String(expected).contains("did not"));
    }
}

TEST_F(Import, ARescanFollowsFilesWhereTheMatchIsBeyondDoubt)
{
    int hertz = 100;
    for (const auto* path : {"Kicks/moved.wav", "A/gone.wav", "A/twice.wav", "A/twin.wav"})
        writeTone(inImported(path), hertz += 10);
    // The copy has the same name and the same audio as A/twin.wav, and it gets a row of its own.
    inImported("A/twin.wav").copyFileTo(inImported("twin.wav"));
    ASSERT_EQ(rescan().added, 5);

    // Sorted by tag, the three files in A and the one directly in Imported come first, so index 4
    // is the one in Kicks.
    const auto moved = manager.getSample(4);
    ASSERT_EQ(moved.name, "moved.wav");
    // A second row for the same file. When the file moves, both rows have to follow it.
    ASSERT_TRUE(store().insertSampleRow({.local_path = moved.local_path, .uuid = "shares", .primaryTag = "Kicks"}));

    // The folder and the case of the name change together, and the file must still be recognised.
    move(inImported("Kicks/moved.wav"), inImported("Snares/Deep/MOVED.wav"));
    move(inImported("A/twice.wav"), inImported("B/twice.wav"));
    // Now two files are called twice.wav. The row of A/twice.wav could belong to either, so it
    // stays missing and both come in as new.
    writeTone(inImported("C/twice.wav"), 200);
    inImported("A/gone.wav").deleteFile();
    inImported("A/twin.wav").deleteFile();

    const auto results = rescan();
    // Found again are the two rows of the moved file and the row of A/twin.wav, which now shares
    // twin.wav. Still missing are gone.wav and A/twice.wav.
    EXPECT_EQ(std::tuple(results.foundAgain, results.stillMissing, results.added), std::tuple(3, 2, 2));
    EXPECT_EQ(describeRows(), "/Imported/A/gone.wav A 0|/Imported/A/twice.wav A 0|/Imported/B/twice.wav B 130|"
                              "/Imported/C/twice.wav C 200|"
                              "/Imported/Snares/Deep/MOVED.wav Snares 110|/Imported/Snares/Deep/MOVED.wav Snares 110|"
                              "/Imported/twin.wav Imported 140|/Imported/twin.wav Imported 140");
    EXPECT_EQ(hertzOf(moved.uuid), 110);
    // Kicks has gone because no row uses it any more, while A stays for its two missing files.
    EXPECT_EQ(store().getTagNames().joinIntoString(","), "A,Imported,Snares,B,C");
}

TEST_F(Import, ARescanLooksAfterLinkedFoldersToo)
{
    // From here on files are linked where they lie and not copied, so the imported folder stays
    // empty.
    manager.copyImported = false;
    writeTone(kicks.getChildFile("a.wav"), 100);
    writeTone(kicks.getChildFile("b.wav"), 110);
    writeTone(test::scratchFile("one/Twice/c.wav"), 120);
    writeTone(test::scratchFile("two/Twice/d.wav"), 130);
    ASSERT_EQ(drop({kicks, test::scratchFile("one/Twice"), test::scratchFile("two/Twice")}).added, 4);
    EXPECT_EQ(contentsOf(imported), "");

    move(kicks.getChildFile("a.wav"), kicks.getChildFile("Deep/a.wav"));
    // A linked file that was moved into the library's own folder is found there, and takes the tag
    // of its new folder.
    move(kicks.getChildFile("b.wav"), inImported("Taken/b.wav"));
    writeTone(kicks.getChildFile("new.wav"), 140);
    // Two linked folders share the tag Twice, so this new file is left out. new.wav comes in,
    // since My Kicks is the only folder of its tag.
    writeTone(test::scratchFile("two/Twice/whose.wav"), 150);

    EXPECT_EQ(rescan().foundAgain, 2);
    EXPECT_EQ(describeRows(), ".../My Kicks/Deep/a.wav MyKicks 100|.../My Kicks/new.wav MyKicks 140|"
                              ".../one/Twice/c.wav Twice 120|.../two/Twice/d.wav Twice 130|"
                              "/Imported/Taken/b.wav Taken 110");
}

TEST_F(Import, ANewInstallationIsPreparedOnceAndThenRescannedOnlyAfterAChangeHasSettled)
{
    const auto first = writeTone(inImported("a.wav"), 100);
    // A fixed time, set before the first scan, because the signature is later compared with a
    // literal text.
    first.setLastModificationTime(juce::Time(1000));
    // Nothing may be re-scanned before the first preparation has run.
    EXPECT_FALSE(task.rescanImportedFolderIfChanged());

    ASSERT_TRUE(task.runFirstLibraryPreparation());
    EXPECT_EQ(waitForTask().added, 1);
    // A second manager reads the mark left on disk, so the preparation is not repeated by another
    // instance.
    EXPECT_FALSE(ZOR_SampleManager().getImportTask().runFirstLibraryPreparation());
    EXPECT_TRUE(
        dataFile("LibraryPrepared.txt").loadFileAsString().contains("\r\nfound=0\r\nadded=1\r\nunreadable=0\r\n"));
    EXPECT_EQ(zor::readLastSignature(), imported.getFullPathName() + "|1|e23f61f1c8b0cb7c");

    // Gives -1 if no re-scan started, so a 0 below means that one ran and added nothing.
    const auto rescanIfChanged = [&] { return task.rescanImportedFolderIfChanged() ? waitForTask().added : -1; };
    EXPECT_EQ(rescanIfChanged(), 0);
    const auto arriving = writeTone(inImported("b.wav"), 200);
    // A time in the future stands for a file that is still being written. It must not come in
    // until it has settled.
    arriving.setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime::seconds(4));
    EXPECT_EQ(rescanIfChanged(), 0);
    EXPECT_EQ(contentsOf(dataFile("Backups")), "Quarvo-before-first-rebuild.db");

    // Three older backups with made-up dates. The rebuild below adds a fourth, upon which the
    // oldest has to go, so three dated ones remain. The one from before the first rebuild is kept
    // besides these.
    for (const auto* day : {"01", "02", "03"})
        dataFile("Backups").getChildFile("Quarvo-before-rebuild-200001" + juce::String(day) + "-000000.db").create();
    makeOld(arriving);
    EXPECT_EQ(rescanIfChanged(), 1);
    EXPECT_TRUE(contentsOf(dataFile("Backups"))
                    .matchesWildcard("Quarvo-before-first-rebuild.db|Quarvo-before-rebuild-20000102-000000.db|"
                                     "Quarvo-before-rebuild-20000103-000000.db|Quarvo-before-rebuild-*-??????.db",
                                     false));
}

TEST_F(Import, NothingIsRebuiltOrBackedUpWhenTheRowsCannotBeRead)
{
    writeTone(inImported("a.wav"), 100);
    // The table disappears while a file is waiting to be added. Rows that cannot be read must not
    // be taken for an empty library.
    ASSERT_TRUE(zor::SqlConnection(files().getDatabaseFile()).execute("drop table samples").wasOk());

    EXPECT_EQ(rescan().added, 0);
    ASSERT_TRUE(task.runFirstLibraryPreparation());
    waitForTask();
    // Neither a backup nor the mark of a finished preparation has been written, so the preparation
    // can be tried again.
    EXPECT_EQ(contentsOf(files().dataFolder),
              "Patches|Quarvo.db|Quarvo.db-shm|Quarvo.db-wal|Samples|Samples/Imported|Samples/Imported/a.wav")
        << "the database's journal is all that is new";
}

TEST_F(Import, OnlyOneInstanceWorksAtATime)
{
    writeTone(inImported("a.wav"), 100);
    ZOR_SampleManager otherInstance;
    {
        // Stands in for another process that holds the data folder. The lock is released at the
        // end of this block, before the next task starts.
        const zor::FolderLock otherProcess(files().dataFolder);
        EXPECT_TRUE(ZOR_ImportedLibraryTask::isAnyTaskActive());
        EXPECT_FALSE(task.rescanImportedFolder());
    }

    // Relocation ends its first step with a question. Until that is cancelled and its results are
    // dismissed, no other instance may start.
    ASSERT_TRUE(task.startRelocation(test::scratchFile("drive")));
    waitForTask();
    EXPECT_FALSE(otherInstance.getImportTask().rescanImportedFolder()) << "the question is still open";
    task.cancel();
    task.dismissResults();

    ASSERT_TRUE(otherInstance.getImportTask().rescanImportedFolder());
    // The other instance is still at work, so this start is refused at first and tried until it
    // succeeds. Two re-scans of the same file must leave one row.
    ASSERT_TRUE(test::pumpUntil([&] { return task.rescanImportedFolder(); }));
    waitForTask();
    EXPECT_EQ(describeRows(), "/Imported/a.wav Imported 100");
}

TEST_F(Import, AStoppedAddingStepCountsWhatItLeftOut)
{
    zor::ImportRun run;
    // Set before the step begins, so it stops ahead of the first file and counts both as not
    // added.
    run.cancelRequested = true;
    zor::addNewFiles(run, {{writeTone(inImported("a.wav"), 100)}, {writeTone(inImported("b.wav"), 110)}});

    EXPECT_TRUE(run.results.stopped);
    EXPECT_EQ(run.results.notAdded, 2);
    EXPECT_EQ(describeRows(), "");
}

TEST_F(Import, CopiesThatADropKilledBeforeTheirRowsGetThemAtTheNextStart)
{
    // A library marked as prepared is refused another preparation. That one starts at the end of
    // this test is therefore owed to the interrupted drop alone.
    zor::markLibraryPrepared({}); // long ago
    writeTone(kicks.getChildFile("a.wav"), 100);
    writeTone(kicks.getChildFile("b.wav"), 110);
    const auto destination = inImported("MyKicks");
    // Made before the fork, because the tripwire needs an existing folder to watch.
    ASSERT_TRUE(destination.createDirectory());
    ZOR_PersistentStore::deleteInstance(); // a connection must not cross a fork

    // Killed once both copies have their names, which is before either has its row.
    const auto child = ::fork();
    // Copies get their final name by a move, so the second move into the folder is the moment when
    // both are complete and neither has a row. Should the child get past that, it exits normally
    // and the check for a signal fails.
    if (child == 0)
    {
        // A drop's work, on this thread: a forked process has no other, and may not be sure to start one.
        const test::Tripwire tripwire(
            {destination}, 2, [] { ::kill(::getpid(), SIGKILL); }, IN_MOVED_TO);
        zor::ImportRun run;
        zor::noteCopiesUnderWay();
        if (const auto collected = zor::collectDroppedFolders(run, {kicks.getFullPathName()}, true))
            zor::addDroppedFiles(run, *collected);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(contentsOf(destination), "a.wav|b.wav");
    ASSERT_EQ(describeRows(), "");

    // Copied a moment ago, as the folder says to a look that waits for files still on their way in.
    ZOR_SampleManager startedAgain;
    // Both copies look as if they were still arriving, since they are so new. The start must add
    // them all the same, and only once.
    EXPECT_TRUE(startedAgain.getImportTask().runFirstLibraryPreparation());
    EXPECT_TRUE(test::pumpUntil([&] { return !startedAgain.getImportTask().isActive(); }));
    EXPECT_EQ(describeRows(), "/Imported/MyKicks/a.wav MyKicks 100|/Imported/MyKicks/b.wav MyKicks 110");
    EXPECT_FALSE(startedAgain.getImportTask().runFirstLibraryPreparation()) << "once is enough";
}

TEST_F(Import, ACopyKilledHalfwayLeavesNothingOnceTheProgramStartsAgain)
{
    // Killed halfway through the long one, whichever comes first: the short one fits in what may be written.
    const auto shortOne = writeTone(kicks.getChildFile("a.wav"), 100);
    // The limit is half the size of the long file. The short one is smaller than that, so only the
    // long copy can hit it and kill the child.
    const auto longOne = test::writeWav(kicks.getChildFile("Long.wav"), test::makeSine(110, 120, kRate), kRate);
    const auto destination = inImported("MyKicks");
    ASSERT_TRUE(destination.createDirectory());
    ZOR_PersistentStore::deleteInstance(); // a connection must not cross a fork

    const auto halfway = static_cast<rlim_t>(longOne.getSize() / 2);
    ASSERT_LT(shortOne.getSize(), static_cast<juce::int64>(halfway));
    ASSERT_TRUE(test::killedAtFileSize(halfway,
                                       [&]
                                       {
                                           zor::ImportRun run;
                                           // The child dies inside this call, so there is no
                                           // result to use.
                                           std::ignore =
                                               zor::collectDroppedFolders(run, {kicks.getFullPathName()}, true);
                                       }));
    ASSERT_NE(draftsIn(destination), "") << "the copy was under way";
    // The draft can be swept only when no process has it open any more.
    ASSERT_TRUE(test::pumpUntil([&] { return test::nobodyHoldsFilesIn(destination); }));

    {
        // Merely creating the manager starts the sweep. It runs in the background, hence the wait.
        const ZOR_SampleManager startedAgain;
        EXPECT_TRUE(test::pumpUntil([&] { return draftsIn(destination).isEmpty(); })) << draftsIn(destination);
    }
    // Neither a draft nor half a file may have become a row. The drop after this has to bring in
    // both files whole, under their plain names.
    const auto results = rescan();
    EXPECT_EQ(results.added, 0);
    EXPECT_EQ(describeRows(), "");

    EXPECT_EQ(drop({kicks}).added, 2);
    EXPECT_EQ(contentsOf(destination), "Long.wav|a.wav");
    EXPECT_EQ(describeRows(), "/Imported/MyKicks/Long.wav MyKicks 110|/Imported/MyKicks/a.wav MyKicks 100");
}
