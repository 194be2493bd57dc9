// Another instance at work on the same library: it takes the audio files of a folder into it as a drop does, on a
// worker thread, and prints how many rows it added.
//
// Given a second path, it holds before its last transaction until a file is there, so that a test can use the first
// instance while this one is still at work.

#include "library/database/PersistentStore.h"
#include "library/imported/NewFiles.h"

#include <iostream>
#include <thread>

namespace
{
void holdUntilThere(const juce::File& file)
{
    while (!file.exists())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void addInTwoParts(zor::ImportRun& run, const zor::NewFiles& files, const juce::File& release)
{
    const auto last =
        files.end() - static_cast<std::ptrdiff_t>(std::min(files.size(), zor::ImportRun::kRowsPerTransaction));
    zor::addNewFiles(run, {files.begin(), last});
    if (run.results.wentThrough())
    {
        holdUntilThere(release);
        zor::addNewFiles(run, {last, files.end()});
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::cerr << "usage: test-importer FOLDER [RELEASE-FILE]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    const auto release = argc == 3 ? std::optional(juce::File(juce::String::fromUTF8(argv[2]))) : std::nullopt;
    int added = -1;
    std::thread(
        [&]
        {
            zor::ImportRun run;
            if (const auto copies = zor::collectDroppedFolders(run, {juce::String::fromUTF8(argv[1])}, true))
            {
                if (release)
                    addInTwoParts(run, *copies, *release);
                else
                    zor::addNewFiles(run, *copies);
            }
            added = run.results.wentThrough() ? run.results.added : -1;
        })
        .join();

    std::cout << added << std::endl;
    return added >= 0 ? 0 : 1;
}
