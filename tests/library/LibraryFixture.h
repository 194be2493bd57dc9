#pragma once

#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "library/imported/ImportedLibraryTask.h"
#include "support/Process.h"
#include "support/Sandbox.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace test
{
/** An empty library. Its samples are short tones of equal size, told apart by their frequencies. */
class LibraryFixture : public testing::Test
{
protected:
    static juce::File writeTone(const juce::File& file, double hertz)
    {
        file.getParentDirectory().createDirectory();
        return writeWav(file, makeSine(hertz, 0.2, kRate), kRate);
    }

    /** Adds a tone from outside the library, as a drop of one file does. */
    ZOR_SampleDescriptor addTone(const juce::String& name, double hertz)
    {
        const auto file = writeTone(scratchFile(juce::String(hertz) + "/" + name), hertz);
        return manager.addSamplesFromFiles(file.getFullPathName()).at(0)->getDescriptor();
    }

    /** The frequency that the row's file really holds; 0 when it cannot be loaded. */
    int hertzOf(const juce::String& uuid)
    {
        manager.reloadSamples();
        const auto sample = manager.loadSampleByUuid(uuid);
        return sample != nullptr ? juce::roundToInt(frequencyOf(sample->getChannel(0).first(1500), kRate)) : 0;
    }

    /** Waits until the task rests, at its end or at its question. */
    const zor::ImportResults& waitForTask()
    {
        EXPECT_TRUE(
            pumpUntil([&] { return !task.isActive() || task.getStatus() == zor::ImportStatus::awaitingConfirmation; }));
        pumpMessages();
        return task.getResults();
    }

    /** Every row as "path tag hertz", sorted and joined with "|". Paths in the scratch folder are shortened. */
    juce::String describeRows()
    {
        juce::StringArray lines;
        for (const auto rows = store().readAllSamples(); const auto& row : rows.value())
            lines.add(row.local_path.replace(scratchFile("").getFullPathName(), "...") + " " + row.primaryTag + " " +
                      juce::String(hertzOf(row.uuid)));
        lines.sort(false);
        return lines.joinIntoString("|");
    }

    /** Everything below a folder, hidden files too, sorted and joined with "|". */
    static juce::String contentsOf(const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& entry :
             folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
            names.add(entry.getRelativePathFrom(folder));
        names.sort(false);
        return names.joinIntoString("|");
    }

    static constexpr double kRate = 8000.0;

    static ZOR_FileManager& files() { return *ZOR_FileManager::getInstance(); }
    static ZOR_PersistentStore& store() { return *ZOR_PersistentStore::getInstance(); }

    const juce::File imported = files().getImportedFolder();
    ZOR_SampleManager manager;
    ZOR_ImportedLibraryTask& task = manager.getImportTask();
};
} // namespace test
