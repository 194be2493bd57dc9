/*
 * Exercises the file helpers against real folders, links, processes and a simulated full disk:
 * where data lives, how outside text becomes a path, how files are replaced, how folders are
 * walked and how the desktop is asked to open things. The safe writes go through a draft beside
 * the target, and the last two tests check that a sweep for abandoned drafts never takes one that
 * is being written.
 */
#include "platform/DataLocation.h"
#include "platform/Desktop.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"
#include "support/Sandbox.h"
#include "support/Tripwire.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace
{
TEST(DataLocation, FollowsXdgAndIgnoresARelativeValue)
{
    ::setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(zor::dataFolderLocation().getFullPathName(), "/data/ZOR/Quarvo");

    ::setenv("XDG_DATA_HOME", "data", 1);
    // The XDG rules call for absolute paths, so a relative value counts as unset and the default
    // below the home folder applies.
    EXPECT_EQ(zor::dataFolderLocation().getFullPathName(), juce::String(::getenv("HOME")) + "/.local/share/ZOR/Quarvo");
}

TEST(Paths, OutsideTextNeverLeavesItsFolder)
{
    const juce::File folder("/a/b");
    // A leading slash or tilde would make JUCE's getChildFile treat the text as an absolute path
    // and drop the folder, so both must end up below it. Dots count only as a whole step: ..x is
    // an ordinary name, while x/../../y goes down one level and up two, and is refused.
    const std::pair<const char*, const char*> joins[] = {{"", "/a/b"},
                                                         {"x/y.wav", "/a/b/x/y.wav"},
                                                         {"/etc/passwd", "/a/b/etc/passwd"},
                                                         {"~a.wav", "/a/b/~a.wav"},
                                                         {"./x", "/a/b/x"},
                                                         {"..x", "/a/b/..x"},
                                                         {"../x", "refused"},
                                                         {"x/../../y", "refused"}};
    for (const auto& [text, expected] : joins)
    {
        const auto file = zor::containedChild(folder, text);
        EXPECT_EQ(file ? file->getFullPathName() : "refused", expected);
    }

    // childNamed takes its text as a single name and always gives a file: the slash becomes an
    // underscore, and a bare .. is replaced altogether.
    EXPECT_EQ(zor::childNamed(folder, "../x").getFullPathName(), "/a/b/.._x");
    EXPECT_EQ(zor::childNamed(folder, "..").getFullPathName(), "/a/b/_");
}

TEST(Paths, AFreeNameAvoidsFilesBrokenLinksAndReservations)
{
    const auto wanted = test::scratchFile("kick.wav");
    EXPECT_EQ(zor::freeName(wanted), wanted);

    wanted.create();
    // The link's target is never created. An existence test that follows links would call this
    // name free, and a write to it would go through the link.
    test::scratchFile("gone").createSymbolicLink(test::scratchFile("kick (2).wav"), false);
    const auto isReserved = [](const juce::File& file) { return file.getFileName() == "kick (3).wav"; };
    // The plain name is taken by a file, (2) by the broken link and (3) by the reservation, which
    // leaves (4).
    EXPECT_EQ(zor::freeName(wanted, isReserved).getFileName(), "kick (4).wav");
}

TEST(SafeWrite, AFullDiskIsReportedAndTheOldFileStays)
{
    const auto file = test::scratchFile("folder").getChildFile("new/settings.xml");
    ASSERT_TRUE(zor::writeTextSafely(file, "old").wasOk());

    // The lambda ends the full disk before the checks run, so only the write itself meets the
    // limit of 5 bytes.
    const auto result = [&]
    {
        const test::FullDisk fullDisk(5);
        return zor::writeTextSafely(file, "longer than five bytes");
    }();

    EXPECT_TRUE(result.failed());
    EXPECT_EQ(file.loadFileAsString(), "old");
    // One file means that the failed write has also cleared away its draft.
    EXPECT_EQ(file.getParentDirectory().getNumberOfChildFiles(juce::File::findFiles), 1);
}

TEST(SafeWrite, ACopyReplacesOnlyWhenAskedTo)
{
    const auto source = test::scratchFile("source"), target = test::scratchFile("target");
    source.replaceWithText("new");
    target.replaceWithText("old");

    EXPECT_TRUE(zor::copyFileSafely(source, target, zor::IfExists::fail).failed());
    // Permission to replace is not enough: with no source to read, the target must keep its
    // content.
    EXPECT_TRUE(zor::copyFileSafely(test::scratchFile("missing"), target, zor::IfExists::replace).failed());
    EXPECT_EQ(target.loadFileAsString(), "old");

    EXPECT_TRUE(zor::copyFileSafely(source, target, zor::IfExists::replace).wasOk());
    EXPECT_EQ(target.loadFileAsString(), "new");
}

TEST(Desktop, FileAddressesArePercentEncoded)
{
    // The slashes stay as separators. A bare # would start a fragment and cut the path short, and
    // the accented letter is encoded as its two UTF-8 bytes.
    EXPECT_EQ(zor::fileUri(juce::File(juce::String::fromUTF8("/a b/C#1 \xc3\xa9.wav"))),
              "file:///a%20b/C%231%20%C3%A9.wav");
}

TEST(Desktop, RevealsAFolderOrWhatHoldsItAndNothingWhenBothAreGone)
{
    const test::Sandbox sandbox;
    const auto folder = test::scratchFile("Imported");
    ASSERT_TRUE(folder.getChildFile("kick.wav").create());

    EXPECT_EQ(zor::folderToReveal(folder), folder);
    EXPECT_EQ(zor::folderToReveal(folder.getChildFile("kick.wav")), folder);
    EXPECT_EQ(zor::folderToReveal(folder.getChildFile("Gone")), folder);
    // The search goes up one level only. The folder two levels up exists, but it is not offered.
    EXPECT_EQ(zor::folderToReveal(folder.getChildFile("Gone/Also gone")), std::nullopt);
}

TEST(Desktop, SaysWhenNoProgramOpensAnAddressAndKeepsTheOpenerOffTheTerminal)
{
    const test::Sandbox sandbox;
    const auto bin = test::scratchFile("bin");
    ASSERT_TRUE(bin.createDirectory());
    // The path is copied into a String because the setenv below may invalidate the pointer that
    // getenv returned.
    const juce::String path = ::getenv("PATH");
    ::setenv("PATH", bin.getFullPathName().toRawUTF8(), 1);

    // The opener notes where its output goes, and its process id, before it ends with the given status.
    const auto opener = bin.getChildFile("xdg-open");
    const auto log = bin.getChildFile("opened.log");
    const auto useOpenerThatEndsWith = [&](int status)
    {
        const auto note = " >> " + log.getFullPathName().quoted('\'') + "\n";
        // With PATH reduced to the test's folder, readlink needs its full path. $$ remains the
        // script's own process id inside the substitution, so the links show the script's output
        // and not the substitution's pipe. The line ending is given because JUCE's default of CR
        // LF would spoil the interpreter line.
        opener.replaceWithText("#!/bin/sh\necho noise\necho noise >&2\n"
                               "echo $(/usr/bin/readlink /proc/$$/fd/1)" +
                                   note + "echo $(/usr/bin/readlink /proc/$$/fd/2)" + note + "echo $$" + note +
                                   "exit " + juce::String(status) + "\n",
                               false, false, "\n");
        opener.setExecutePermission(true);
    };

    juce::StringArray failed;
    const auto open = [&](const juce::String& address)
    { zor::openAddress(address, [&failed, address] { failed.add(address); }); };

    useOpenerThatEndsWith(0);
    open("https://opens.example");
    const auto lines = [&] { return juce::StringArray::fromLines(log.loadFileAsString().trim()); };
    ASSERT_TRUE(test::pumpUntil([&] { return lines().size() == 3; }));
    EXPECT_EQ(lines()[0], "/dev/null");
    EXPECT_EQ(lines()[1], "/dev/null");
    const auto pid = lines()[2].getIntValue();
    // Signal 0 only asks whether the process exists. An ended child stays in the process table
    // until its parent waits for it, so the call starts to fail only once that has happened.
    ASSERT_TRUE(test::pumpUntil([&] { return ::kill(pid, 0) != 0; })) << "the opener is never waited for";

    useOpenerThatEndsWith(3); // what the opener says when the desktop has no program for the address
    open("https://fails.example");
    ASSERT_TRUE(test::pumpUntil([&] { return failed.contains("https://fails.example"); }));
    // The list holds every address that failed so far, so this also shows that the opener which
    // ended with 0 was not reported.
    EXPECT_EQ(failed, juce::StringArray{"https://fails.example"}) << "a success was taken for a failure";

    // PATH now leads to no opener at all, and that must be reported in the same way as a failing
    // one.
    ASSERT_TRUE(opener.deleteFile());
    open("https://nothing.example");
    EXPECT_TRUE(test::pumpUntil([&] { return failed.contains("https://nothing.example"); }));

    ::setenv("PATH", path.toRawUTF8(), 1);
}

TEST(Folders, AWalkThroughLinksStaysAmongTheUsersFilesAndVisitsEachOnce)
{
    const auto drop = test::scratchFile("drop");
    const auto music = test::scratchFile("music");
    for (const auto& file :
         {drop.getChildFile("kick.wav"), drop.getChildFile("Deep/snare.wav"), music.getChildFile("bass.wav")})
        ASSERT_TRUE(file.create());

    // A folder among the devices that a test may write in, where the system has one.
    const auto devices = juce::File("/dev/shm").getNonexistentChildFile("quarvo-test", "");
    // The result is ignored because the system may lack this folder; the link to it then leads
    // nowhere. The guard is needed since the folder lies outside the scratch files.
    std::ignore = devices.getChildFile("bass.wav").create();
    const juce::ScopeGuard removeDevicesFolder{[&] { devices.deleteRecursively(); }};

    // The whole machine (as Wine links it), the folders around the dropped one, the folder itself, and a way
    // through the process table; a folder and a file of the user's twice.
    for (const auto& [target, link] : {std::pair<juce::File, const char*>(juce::File("/"), "z:"),
                                       {drop.getParentDirectory().getParentDirectory(), "around"},
                                       {drop, "Deep/self"},
                                       {juce::File("/proc/self/cwd"), "cwd"},
                                       {devices, "devices"},
                                       {music, "music"},
                                       {music, "music again"},
                                       {drop.getChildFile("kick.wav"), "kick again.wav"}})
        ASSERT_TRUE(target.createSymbolicLink(drop.getChildFile(link), false)) << link;

    // An entry is named by its way through the links, so it has to be resolved before it can be
    // compared with the two folders the user owns.
    const auto usersOwn = [&](const juce::File& entry)
    {
        const auto real = zor::canonicalFile(entry);
        return std::ranges::any_of(std::array{drop, music}, [&](const juce::File& folder)
                                   { return real == folder || real.isAChildOf(zor::canonicalFile(folder)); });
    };
    juce::StringArray visited;
    const bool finished = zor::walkFolderThroughLinks(drop,
                                                      [&](const juce::File& entry, zor::EntryKind)
                                                      {
                                                          visited.add(zor::pathBelow(drop, entry));
                                                          // Returning false stops the walk, so the first entry
                                                          // outside the user's folders is the last one
                                                          // recorded and shows up in the failure message.
                                                          return usersOwn(entry);
                                                      });
    EXPECT_TRUE(finished) << "it went out to " << visited.strings.getLast();
    // Links back to the folder, around it or to the devices add no entry, and the second links to
    // music and kick.wav are skipped because their targets have been visited under another name.
    EXPECT_EQ(visited.joinIntoString("|"), "Deep|Deep/snare.wav|kick.wav|music|music/bass.wav");
}

TEST(SafeWrite, ADraftIsRemovedOnlyWhenNobodyWritesIt)
{
    const auto folder = test::scratchFile("drafts");
    const auto target = folder.getChildFile("preset.tesm");
    // A draft's name is a dot, 32 lowercase hex digits and .tmp, with nothing after it. The near
    // misses matter because a sweep deletes what matches.
    for (const auto& [name, isDraft] : {std::pair(zor::draftFor(target).getFileName(), true),
                                        {".0123456789abcdef0123456789abcdef.tmp", true},
                                        {".0123456789ABCDEF0123456789abcdef.tmp", false},
                                        {".quarvo-write-test.tmp", false},
                                        {"0123456789abcdef0123456789abcdef.tmp", false},
                                        {".0123456789abcdef0123456789abcdef.tmp.wav", false}})
        EXPECT_EQ(zor::isDraft(folder.getChildFile(name)), isDraft) << name;

    const auto draftsNow = [&] { return folder.findChildFiles(juce::File::findFiles, false, ".*.tmp"); };
    // Starts as false, so the test also fails if the callback is never called.
    bool keptWhileWritten = false;
    const auto write = [&](juce::OutputStream& out)
    {
        const auto drafts = draftsNow();
        // Runs in the middle of the write, while the draft is open. The final check makes sure
        // that a refused removal really left the file in place.
        keptWhileWritten = drafts.size() == 1 && !zor::removeDraftIfAbandoned(drafts[0]) && drafts[0].existsAsFile();
        return out.writeText("complete", false, false, nullptr);
    };
    ASSERT_TRUE(zor::writeFileSafely(target, write).wasOk());
    EXPECT_TRUE(keptWhileWritten);
    EXPECT_EQ(target.loadFileAsString(), "complete");

    // The same kind of name with no writer behind it: this one goes, while the finished target is
    // kept because its name is not a draft's.
    const auto abandoned = zor::draftFor(target);
    ASSERT_TRUE(abandoned.replaceWithText("half"));
    EXPECT_TRUE(zor::removeDraftIfAbandoned(abandoned));
    EXPECT_FALSE(abandoned.exists());
    EXPECT_FALSE(zor::removeDraftIfAbandoned(target));
    EXPECT_TRUE(target.existsAsFile());
}

TEST(SafeWrite, ADraftIsLockedBeforeASweepCanSeeIt)
{
    const auto folder = test::scratchFile("drafts");
    const auto target = folder.getChildFile("preset.tesm");
    ASSERT_TRUE(folder.createDirectory());

    // The writer stops straight after the call that gave the draft its name, and another instance sweeps.
    const auto writer = ::fork();
    if (writer == 0)
    {
        // The child stops itself at the first event the tripwire sees in the folder. It leaves
        // through _exit so that it does not run the rest of the test program a second time.
        const test::Tripwire tripwire({folder}, 1, [] { ::kill(::getpid(), SIGSTOP); });
        ::_exit(zor::writeTextSafely(target, "complete").wasOk() ? 0 : 1);
    }
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped child too. Without it the parent would wait for
    // an exit that cannot come before SIGCONT.
    ASSERT_EQ(::waitpid(writer, &status, WUNTRACED), writer);
    ASSERT_TRUE(WIFSTOPPED(status));

    int removed = 0;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false))
        removed += zor::removeDraftIfAbandoned(file) ? 1 : 0;
    ::kill(writer, SIGCONT);
    // The child has to be continued before this second wait, which collects its exit status and
    // shows that the sweep did not disturb the write.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);

    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write failed";
    EXPECT_EQ(target.loadFileAsString(), "complete");
}
} // namespace
