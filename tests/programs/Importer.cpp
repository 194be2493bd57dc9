// Another instance at work on the same library: it takes the audio files of a folder into it as a drop does, on a
// worker thread, and prints how many rows it added.

#include "library/database/PersistentStore.h"
#include "library/imported/NewFiles.h"

#include <iostream>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: test-importer FOLDER\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    int added = -1;
    std::thread(
        [&]
        {
            zor::ImportRun run;
            if (const auto copies = zor::collectDroppedFolders(run, {juce::String::fromUTF8(argv[1])}, true))
                zor::addNewFiles(run, *copies);
            added = run.results.wentThrough() ? run.results.added : -1;
        })
        .join();

    std::cout << added << std::endl;
    return added >= 0 ? 0 : 1;
}
