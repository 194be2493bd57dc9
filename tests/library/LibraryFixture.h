#pragma once

#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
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

    ZOR_FileManager& files = *ZOR_FileManager::getInstance();
    ZOR_PersistentStore& store = *ZOR_PersistentStore::getInstance();
    const juce::File imported = files.getImportedFolder();
    ZOR_SampleManager manager;
};
} // namespace test
