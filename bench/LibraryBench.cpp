/*
 * Times the sample library: loading one sample, writing rows, opening the database, importing,
 * re-scanning, and using the library while a second process imports into it. Each benchmark opens
 * a sandbox first and prepares its rows or files outside the timed loop. The store and the file
 * manager are singletons, so what the helpers write there is what the sample manager later finds.
 * Imports and re-scans run as a task that the benchmark starts and then waits for while pumping
 * messages.
 */
#include "Libraries.h"
#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "library/imported/ImportedLibraryTask.h"
#include "library/imported/NewFiles.h"
#include "support/Process.h"
#include "support/Sandbox.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <map>
#include <set>
#include <thread>

namespace
{
// Number 123 gives "/Imported/Folder 3/Sample 123.wav". Only the uuid differs between two calls
// with the same number, and no file is written for the row.
ZOR_SampleDescriptor rowNumber(juce::int64 number)
{
    const auto name = "Sample " + juce::String(number) + ".wav";
    const auto tag = "Folder " + juce::String(number % 40);
    return {.name = name,
            .local_path = "/Imported/" + tag + "/" + name,
            .uuid = juce::Uuid().toDashedString(),
            .primaryTag = tag};
}

ZOR_PersistentStore& storeWithRows(juce::int64 count)
{
    // The reference is to the singleton, so it is valid only until deleteInstance is called.
    auto& store = *ZOR_PersistentStore::getInstance();
    std::ignore = store.inTransaction(
        [&]
        {
            for (juce::int64 number = 0; number < count; ++number)
                std::ignore = store.insertSampleRow(rowNumber(number));
            return juce::Result::ok();
        });
    return store;
}

/** One-second files, a hundred to a folder. */
void writeFiles(const juce::File& root, juce::int64 count)
{
    const auto original = test::writeWav(test::scratchFile("one.wav"), test::makeSine(55.0, 1.0, 44100.0), 44100.0);
    for (juce::int64 number = 0; number < count; ++number)
    {
        // The integer division groups the files: number 250 becomes "2/250.wav".
        const auto file = root.getChildFile(juce::String(number / 100) + "/" + juce::String(number) + ".wav");
        file.getParentDirectory().createDirectory();
        original.copyFileTo(file);
        // Gives every copy the same fixed time in place of the moment of copying. Months count
        // from 0 here.
        file.setLastModificationTime(juce::Time(2020, 0, 1, 0, 0));
    }
}

void waitFor(const ZOR_ImportedLibraryTask& task)
{
    // Pumps messages instead of just sleeping, so that whatever the task posts to this thread is
    // delivered during the wait. It gives up after ten minutes.
    std::ignore = test::pumpUntil([&] { return !task.isActive(); }, std::chrono::minutes(10));
}

/** At most 100 ms. */
void loadTwentySecondSampleWithVariants(benchmark::State& state)
{
    const test::Sandbox sandbox;
    // The argument is the pitch of the tone. Its length is fixed at 20 s, or 960,000 frames in
    // each of two channels, so the two runs differ only in what the audio contains.
    const auto audio = test::makeSine(static_cast<double>(state.range()), 20.0, 48000.0, 2);
    const auto file = test::writeWav(test::scratchFile("long.wav"), audio, 48000.0, 24);
    for (auto _ : state)
        ZOR_Sample::createFromFile(file)->buildShiftedAnalyses();
}
BENCHMARK(loadTwentySecondSampleWithVariants)->ArgName("hertz")->Arg(55)->Arg(440)->Unit(benchmark::kMillisecond);

/** The same for any number of rows. */
void insertUpdateAndDeleteARow(benchmark::State& state)
{
    const test::Sandbox sandbox;
    auto& store = storeWithRows(state.range());
    // The existing rows are numbered from 0 to count - 1, so this number is the first free one and
    // its path is not yet in the store.
    const auto row = rowNumber(state.range());
    for (auto _ : state)
        if (!store.insertSampleRow(row) || !store.updateSampleRow(row) || !store.deleteSampleRows(row.uuid))
            state.SkipWithError("a write failed");
}
BENCHMARK(insertUpdateAndDeleteARow)
    ->ArgName("rows")
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

/** Part of every start, which opens the database, checks it, and reads it. */
void openLibraryOfTenThousandSamples(benchmark::State& state)
{
    const test::Sandbox sandbox;
    storeWithRows(10000);
    for (auto _ : state)
    {
        // Without this the manager would find the database already open. Closing the old store is
        // part of the measured time, as is destroying the temporary manager.
        ZOR_PersistentStore::deleteInstance();
        benchmark::DoNotOptimize(ZOR_SampleManager().getSamples());
    }
}
BENCHMARK(openLibraryOfTenThousandSamples)->Unit(benchmark::kMillisecond);

/** At most 30 s for 10,000 files, and in proportion to their number. */
void importDroppedFolder(benchmark::State& state)
{
    const test::Sandbox sandbox;
    writeFiles(test::scratchFile("Pack"), state.range());
    ZOR_SampleManager manager;
    for (auto _ : state)
    {
        manager.importFiles(test::scratchFile("Pack").getFullPathName());
        waitFor(manager.getImportTask());
    }

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in KiB, so this gives MiB. It is the highest value the process has
    // reached so far, preparation included.
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["added"] = manager.getImportTask().getResults().added;
}
// One iteration for each size, since a second import would no longer start from an empty library.
// Process CPU time includes the worker threads, which the time of the calling thread alone would
// leave out.
BENCHMARK(importDroppedFolder)
    ->ArgName("files")
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

/** At most 1 s, whether it is skipped for an unchanged folder or forced. */
void rescanTenThousandUnchangedFiles(benchmark::State& state)
{
    const test::Sandbox sandbox;
    writeFiles(ZOR_FileManager::getInstance()->getImportedFolder(), 10000);
    ZOR_SampleManager manager;
    auto& task = manager.getImportTask();
    // Takes the files into the library before the clock starts, so that the timed scans meet files
    // that are already known.
    task.runFirstLibraryPreparation();
    waitFor(task);

    for (auto _ : state)
    {
        if (!(state.range() != 0 ? task.rescanImportedFolder() : task.rescanImportedFolderIfChanged()))
            state.SkipWithError("the re-scan was refused");
        waitFor(task);
    }
}
BENCHMARK(rescanTenThousandUnchangedFiles)
    ->ArgName("forced")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
/** The message thread of one instance while another imports 10,000 files: at most 100 ms for any call, the library
    complete whenever it is read, and no row lost or doubled. */
void windowUsesTheLibraryWhileAnotherInstanceImports(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const test::Sandbox sandbox;
    test::fillLibrary(2000);
    const auto pack = test::writeShortFiles(test::scratchFile("Pack"), 10000);

    // The worst time of each kind of call, by name. A new name starts at 0, so its first call sets
    // it.
    std::map<std::string, double> worstMs;
    double startMs = 0.0;
    int numCalls = 0, numBusy = 0, numIncomplete = 0;
    const auto timed = [&](const std::string& name, const std::function<bool()>& call)
    {
        const auto start = Clock::now();
        // A false result is only counted. The run goes on and reports the total as failed_calls.
        const bool succeeded = call();
        const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        worstMs[name] = std::max(worstMs[name], ms);
        ++numCalls;
        numBusy += succeeded ? 0 : 1;
        return ms;
    };

    for (auto _ : state)
    {
        test::Process importer({QUARVO_IMPORTER, pack.getFullPathName()}, {}, test::scratchFile("added.txt"));
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // well into its adding step

        // Left empty here so that the construction of the manager falls inside the timed "start"
        // call. A list shorter than the 2000 rows written above counts as a failure.
        std::optional<ZOR_SampleManager> manager;
        startMs = timed("start", [&] { return manager.emplace().getSamples()->size() >= 2000; });

        for (int use = 0; !importer.exitStatus(); ++use)
        {
            const auto list = manager->getSamples();
            // A copy, so that the calls below keep their sample whatever the reload does to the
            // list. The index wraps round at the end of the list.
            const auto sample = *list->at(use % list->size());
            timed("read_rows", [&] { return manager->reloadSamples(); });
            // The importer only adds, so a list that became shorter must have been read
            // incomplete.
            numIncomplete += manager->getSamples()->size() < list->size() ? 1 : 0;
            timed("note_use", [&] { return ZOR_PersistentStore::getInstance()->touchRecent(sample).wasOk(); });
            // Even rounds set the mark and odd rounds clear it.
            timed("favourite",
                  [&] { return ZOR_PersistentStore::getInstance()->setFavourite(sample.uuid, use % 2 == 0).wasOk(); });
            // The "note_use" call just before has put a sample there, so an empty answer is a
            // failure.
            timed("recents", [&] { return !ZOR_PersistentStore::getInstance()->getRecentSamples().empty(); });
            timed("play", [&] { return manager->loadSampleByUuid(sample.uuid) != nullptr; });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (importer.exitStatus() != 0 || test::scratchFile("added.txt").loadFileAsString().trim() != "10000")
            state.SkipWithError("the other instance did not add every file");

        const auto rows = ZOR_PersistentStore::getInstance()->readAllSamples().value();
        // Sets drop repeats. When nothing is lost or doubled, the rows, the paths and the uuids
        // each count 2,000 + 10,000 = 12,000.
        std::set<juce::String> paths, uuids;
        for (const auto& row : rows)
            paths.insert(row.local_path), uuids.insert(row.uuid);
        state.counters["rows"] = static_cast<double>(rows.size());
        state.counters["distinct_paths"] = static_cast<double>(paths.size());
        state.counters["distinct_uuids"] = static_cast<double>(uuids.size());
    }
    state.counters["start_ms"] = startMs;
    for (const auto& [name, ms] : worstMs)
        state.counters["worst_" + name + "_ms"] = ms;
    state.counters["calls"] = numCalls;
    state.counters["failed_calls"] = numBusy;
    state.counters["incomplete_reads"] = numIncomplete;
}
BENCHMARK(windowUsesTheLibraryWhileAnotherInstanceImports)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
} // namespace
