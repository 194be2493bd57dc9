/*
 * Fills the imported library for a benchmark by copying one tone under numbered names and adding a
 * matching row to the store for each copy.
 */
#pragma once

#include "library/database/PersistentStore.h"
#include "support/Sandbox.h"
#include "support/Signals.h"

namespace test
{
/** Short tones in the Imported folder, each with its row. */
inline void fillLibrary(int count)
{
    const auto folder = ZOR_FileManager::getInstance()->getImportedFolder();
    const auto tone = writeWav(scratchFile("tone.wav"), makeSine(55.0, 0.1));
    auto& store = *ZOR_PersistentStore::getInstance();

    // One transaction holds all the rows, so that a large library costs one commit and not one for
    // each row.
    std::ignore = store.inTransaction(
        [&]
        {
            for (int i = 0; i < count; ++i)
            {
                const auto name = "Bass " + juce::String(i);
                tone.copyFileTo(folder.getChildFile(name + ".wav"));
                // The path repeats the file name used for the copy, which is what ties row and
                // file together.
                std::ignore = store.insertSampleRow({.name = name,
                                                     .local_path = zor::kImportedPathPrefix + name + ".wav",
                                                     .uuid = juce::Uuid().toString(),
                                                     .midiNote = "33"});
            }
            return juce::Result::ok();
        });
}
} // namespace test
