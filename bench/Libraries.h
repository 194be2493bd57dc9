#pragma once

#include "library/database/PersistentStore.h"
#include "library/imported/NewFiles.h"
#include "support/Sandbox.h"
#include "support/Signals.h"

#include <unistd.h>

#include <thread>

namespace test
{
/** Short tones in the Imported folder, each with its row. */
inline void fillLibrary(int count)
{
    const auto folder = ZOR_FileManager::getInstance()->getImportedFolder();
    const auto tone = writeWav(scratchFile("tone.wav"), makeSine(55.0, 0.1));
    auto& store = *ZOR_PersistentStore::getInstance();

    std::ignore = store.inTransaction(
        [&]
        {
            for (int i = 0; i < count; ++i)
            {
                const auto name = "Bass " + juce::String(i);
                tone.copyFileTo(folder.getChildFile(name + ".wav"));
                std::ignore = store.insertSampleRow({.name = name,
                                                     .local_path = zor::kImportedPathPrefix + name + ".wav",
                                                     .uuid = juce::Uuid().toString(),
                                                     .midiNote = "33"});
            }
            return juce::Result::ok();
        });
}
/** Tenth-of-a-second tones, a hundred to a folder, for a drop. Returns `root`. */
inline juce::File writeShortFiles(const juce::File& root, int count)
{
    const auto tone = writeWav(scratchFile("short.wav"), makeSine(55.0, 0.1, 44100.0), 44100.0);
    for (int number = 0; number < count; ++number)
    {
        const auto file = root.getChildFile(juce::String(number / 100) + "/" + juce::String(number) + ".wav");
        file.getParentDirectory().createDirectory();
        tone.copyFileTo(file);
    }
    return root;
}

/** Another instance that takes the files of a folder into the library on its worker thread, as a drop does. It
    exits with 0 once it has added `expected` rows. */
inline pid_t importInAnotherInstance(const juce::File& folder, int expected)
{
    ZOR_PersistentStore::deleteInstance(); // a connection must not cross a fork
    const auto child = ::fork();
    if (child == 0)
    {
        int added = -1;
        std::thread(
            [&]
            {
                zor::ImportRun run;
                if (const auto copies = zor::collectDroppedFolders(run, {folder.getFullPathName()}, true))
                    zor::addNewFiles(run, *copies);
                added = run.results.added;
            })
            .join();
        ::_exit(added == expected ? 0 : 1);
    }
    return child;
}
} // namespace test
