#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "library/imported/ImportedLibraryTask.h"
#include "support/Sandbox.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace
{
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
        const auto file = root.getChildFile(juce::String(number / 100) + "/" + juce::String(number) + ".wav");
        file.getParentDirectory().createDirectory();
        original.copyFileTo(file);
        file.setLastModificationTime(juce::Time(2020, 0, 1, 0, 0));
    }
}

void waitFor(const ZOR_ImportedLibraryTask& task)
{
    std::ignore = test::pumpUntil([&] { return !task.isActive(); }, std::chrono::minutes(10));
}

/** At most 100 ms. */
void loadTwentySecondSampleWithVariants(benchmark::State& state)
{
    const test::Sandbox sandbox;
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

/** Part of every start. */
void openLibraryOfTenThousandSamples(benchmark::State& state)
{
    const test::Sandbox sandbox;
    storeWithRows(10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZOR_SampleManager().getSamples());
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
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["added"] = manager.getImportTask().getResults().added;
}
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
} // namespace
