/*
 * Brings one sample of an unpacked pack into the library. The descriptor's paths are checked
 * first, then its audio is looked up in the unpacked folder. A uuid that the store knows leads to
 * renewAudio, which touches only the audio; an unknown one leads to addSample, which places the
 * audio and then inserts a row. The result is true for a skipped sample too, and false when audio
 * is absent or a write fails.
 */
#include "presets/packs/PackSamples.h"

#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"
#include "presets/packs/Manifest.h"

namespace zor
{
namespace
{
/** Whether this text could be used as the name of a file or folder without leading anywhere else. */
bool staysInItsFolder(const juce::String& text)
{
    return text != ".." && !text.containsAnyOf("/\\");
}

bool isInLibrary(const juce::File& file)
{
    const auto& files = *ZOR_FileManager::getInstance();
    return file.isAChildOf(files.libraryFolder) || file.isAChildOf(files.getImportedFolder());
}

std::optional<juce::File> findDestination(const ZOR_SampleDescriptor& sample)
{
    // Compares whole path parts: "/a/../b.wav" climbs, "/a/b..wav" does not.
    const bool climbs = juce::StringArray::fromTokens(sample.linkPath, "/", {}).contains("..");
    if (sample.isLinked() && (climbs || !sample.linkPath.startsWithChar('/')))
        return std::nullopt;

    const auto file = ZOR_SampleManager::getSampleFile(sample);
    // If resolving the path changed its last part, the result is not the file that the manifest
    // named, and the sample is skipped.
    const bool namesAFile = file.getFileName() == fileNameOf(sample.isLinked() ? sample.linkPath : sample.local_path);
    return namesAFile && isInLibrary(file) ? std::optional(file) : std::nullopt;
}

juce::Result place(const juce::File& audio, const juce::File& target, IfExists ifExists, Handover handover)
{
    return handover == Handover::move ? moveFileSafely(audio, target, ifExists)
                                      : copyFileSafely(audio, target, ifExists);
}

/** The row stays as it is. Its audio is renewed when an earlier import put it there, and restored when it is gone. */
bool renewAudio(const ZOR_SampleDescriptor& row, const juce::File& audio, const juce::File& destination,
                Handover handover)
{
    const auto file = ZOR_SampleManager::getSampleFile(row);
    const bool belongsToPack = file.getParentDirectory() == destination.getParentDirectory();
    // With a destination in "Bank", a row's existing file in "Bank" is replaced, one in "Other" is
    // left alone, and a missing one is written again wherever the row expects it.
    if (!isInLibrary(file) || (file.existsAsFile() && !belongsToPack))
        return true;

    return place(audio, file, IfExists::replace, handover).wasOk();
}

bool addSample(ZOR_SampleDescriptor sample, const juce::File& audio, const juce::File& destination, Handover handover)
{
    // A row keeps its file's name even while the file is missing.
    auto& store = *ZOR_PersistentStore::getInstance();
    const auto hasRow = [&](const juce::File& file)
    {
        // A row may record its file by full path or by stored path, so both forms are looked up.
        return store.hasRowForPath(file.getFullPathName()) ||
               store.hasRowForPath(withFileName(sample.local_path, file.getFileName()));
    };

    // Audio that lies there without a row, as when an earlier import failed at the insert, is
    // adopted instead of being copied under a second name.
    const bool isThereAlready = !hasRow(destination) && destination.hasIdenticalContentTo(audio);
    const auto file = isThereAlready ? destination : freeName(destination, hasRow);
    if (!isThereAlready && place(audio, file, IfExists::fail, handover).failed())
        return false;

    // The row has to name the file as it was placed, which may differ from the destination. It
    // goes in last, so a failed placement leaves no row behind.
    if (sample.isLinked())
        sample.linkTo(file);
    else
        sample.setStoredPath(withFileName(sample.local_path, file.getFileName()));
    return store.insertSampleRow(sample).wasOk();
}
} // namespace

bool importPackSample(const ZOR_SampleDescriptor& sample, const juce::File& unpackedFolder, Handover handover)
{
    const auto destination = findDestination(sample);
    // The uuid needs its own check for emptiness, as empty text passes staysInItsFolder;
    // primaryTag may be empty.
    if (!destination || sample.uuid.isEmpty() || !staysInItsFolder(sample.uuid) || !staysInItsFolder(sample.primaryTag))
        return true;

    const auto audio = childNamed(unpackedFolder, fileNameOf(sample.local_path));
    if (!audio.existsAsFile())
        return false;

    const auto row = ZOR_PersistentStore::getInstance()->findSampleRow(sample.uuid);
    return row ? renewAudio(*row, audio, *destination, handover) : addSample(sample, audio, *destination, handover);
}
} // namespace zor
