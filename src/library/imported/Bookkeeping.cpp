/*
 * Condenses the state of the Imported folder into one line of text, and keeps that line, two
 * marker files and the database backups in the data folder. The markers count by being there;
 * their contents are not read back here. Both kinds of backup go through backUpTo, which first
 * checks that the samples can be read. The first backup has a fixed name outside the pattern by
 * which old ones are cleared away, so clearing never reaches it.
 */
#include "library/imported/Bookkeeping.h"

#include "library/database/PersistentStore.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"

namespace zor
{
namespace
{
constexpr juce::int64 kRecentChangeMs = 5000;
constexpr int kBackupsKept = 3;
constexpr auto kBackupPrefix = "Quarvo-before-rebuild-";

juce::File dataFile(const char* name)
{
    return ZOR_FileManager::getInstance()->dataFolder.getChildFile(name);
}

juce::File getSnapshotFile()
{
    return dataFile("ImportedSnapshot.txt");
}

juce::File getPreparedFile()
{
    return dataFile("LibraryPrepared.txt");
}

juce::File getCopiesUnderWayFile()
{
    return dataFile("Importing.txt");
}

juce::File getFirstRebuildBackupFile()
{
    return dataFile("Backups/Quarvo-before-first-rebuild.db");
}

/** Copies of a database that cannot be read would push out the good ones. */
bool backUpTo(const juce::File& file)
{
    auto& store = *ZOR_PersistentStore::getInstance();
    return store.readAllSamples().has_value() && store.backUpTo(file).wasOk();
}
} // namespace

std::optional<FolderSnapshot> computeSnapshot(ImportRun& run)
{
    const auto folder = ZOR_FileManager::getInstance()->getImportedFolder();
    const auto found = run.scanAudioFiles(folder);
    if (!found)
        return std::nullopt;

    const auto now = juce::Time::currentTimeMillis();
    bool changedRecently = false;
    juce::StringArray lines;
    for (const auto& file : *found)
    {
        const auto stamp = stampOf(file);
        // std::micro::den is 1000000, which turns nanoseconds into milliseconds.
        const auto modifiedMs = stamp.modifiedNanoseconds / std::micro::den;

        // A date far in the future must not hold off every re-scan until then.
        changedRecently = changedRecently || std::abs(now - modifiedMs) < kRecentChangeMs;
        lines.add(pathBelow(folder, file) + "|" + juce::String(stamp.bytes) + "|" + juce::String(modifiedMs));
    }
    // Sorted so that the signature does not depend on the order in which the scan found the files.
    lines.sort(false);

    const auto hash = juce::String::toHexString(lines.joinIntoString("\n").hashCode64());
    // The folder's path is part of the signature, so a switch to another folder changes it even
    // when both hold the same files.
    return FolderSnapshot{folder.getFullPathName() + "|" + juce::String(lines.size()) + "|" + hash, changedRecently};
}

juce::String readLastSignature()
{
    // Empty when nothing was written yet, which equals no computed signature, as those contain
    // separators.
    return getSnapshotFile().loadFileAsString().trim();
}

// Without these two files the work is only done again, so a failure to write them is not reported.

void writeLastSignature(const juce::String& signature)
{
    std::ignore = writeTextSafely(getSnapshotFile(), signature);
}

void markLibraryPrepared(const ImportResults& results)
{
    const juce::StringArray lines{"Quarvo prepared this library for the sample browser.",
                                  "version=1",
                                  "date=" + juce::Time::getCurrentTime().toISO8601(true),
                                  "found=" + juce::String(results.foundAgain),
                                  "added=" + juce::String(results.added),
                                  "unreadable=" + juce::String(results.unreadable),
                                  "stillMissing=" + juce::String(results.stillMissing),
                                  "backup=" + getFirstRebuildBackupFile().getFullPathName()};
    std::ignore = writeTextSafely(getPreparedFile(), lines.joinIntoString("\r\n") + "\r\n");
}

void noteCopiesUnderWay()
{
    std::ignore = getCopiesUnderWayFile().create();
}

void noteCopiesHaveRows()
{
    getCopiesUnderWayFile().deleteFile();
}

bool mayHaveCopiesWithoutRows()
{
    return getCopiesUnderWayFile().existsAsFile();
}

bool isLibraryPrepared()
{
    return getPreparedFile().existsAsFile();
}

bool backUpBeforeFirstRebuild()
{
    const auto backup = getFirstRebuildBackupFile();
    // An empty file does not count as a backup and is made again.
    return (backup.existsAsFile() && backup.getSize() > 0) || backUpTo(backup);
}

bool backUpBeforeRebuild()
{
    const auto folder = getFirstRebuildBackupFile().getParentDirectory();
    // The new backup comes first, so a failure leaves the older ones untouched.
    if (!backUpTo(folder.getChildFile(kBackupPrefix + juce::Time::getCurrentTime().formatted("%Y%m%d-%H%M%S") + ".db")))
        return false;

    auto backups = folder.findChildFiles(juce::File::findFiles, false, juce::String(kBackupPrefix) + "*.db");
    // The time in the name runs from year to second at fixed widths, so sorting by name puts the
    // oldest first. Taking the last three off the list spares them: of five backups, the first two
    // are deleted, and of three or fewer none.
    backups.sort();
    backups.removeLast(kBackupsKept);
    for (const auto& old : backups)
        old.deleteFile();
    return true;
}
} // namespace zor
