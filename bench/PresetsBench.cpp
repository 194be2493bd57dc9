/*
 * Times the preset side of the program: scanning a large collection, switching while audio plays,
 * loading on the calling thread, and moving a bank with its samples to another computer. The
 * helpers write presets and samples into the sandbox before the clock starts. Switches and pack
 * runs finish through messages, so the benchmarks pump them on this thread. The pack benchmark
 * also records how long a single message holds the thread.
 */
#include "library/database/PersistentStore.h"
#include "presets/PresetFiles.h"
#include "presets/packs/BankExportManager.h"
#include "support/Instrument.h"
#include "support/Presets.h"
#include "support/Sandbox.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace
{
/** Whole presets, as the program saves them, in twenty banks. */
void writePresets(ZOR_PresetManager& presets, int count)
{
    // Only the first preset goes through the manager. The others are copies of its file, which is
    // why a scan has to follow before the manager knows them.
    std::ignore = presets.savePreset("Preset", "Bank");
    const auto first = presets.getCurrentPreset().file;
    for (int number = 1; number < count; ++number)
    {
        // Number 21 becomes "Preset 21" in "Bank 1".
        const auto file = zor::presetFile("Preset " + juce::String(number), "Bank " + juce::String(number % 20));
        file.getParentDirectory().createDirectory();
        first.copyFileTo(file);
    }
    presets.scanPresets();
}

/** At most 500 ms. */
void scanTwoThousandPresets(benchmark::State& state)
{
    const test::Sandbox sandbox;
    test::Instrument synth;
    auto& presets = synth.processor->getPresetManager();
    writePresets(presets, 2000);

    for ([[maybe_unused]] auto iteration : state)
        presets.scanPresets();
    state.counters["presets"] = presets.getNumFilteredPresets();
}

/** At most 20 ms, from the request until the sound may go on, with a device that keeps time. */
void switchPresetWhilePlaying(benchmark::State& state)
{
    const test::Sandbox sandbox;
    test::Instrument synth;
    auto& presets = synth.processor->getPresetManager();
    writePresets(presets, 2);

    // Plays the part of the audio device. It is declared after the synth, so it is destroyed
    // first: the jthread asks for a stop and joins, and nothing renders on a synth that is gone.
    const std::jthread device(
        [&](const std::stop_token& stop)
        {
            const std::chrono::duration<double> period(synth.blockSize / synth.sampleRate);
            // Each deadline is counted from the one before, not from the end of the rendering, so
            // that a late block does not shift all that follow.
            auto due = std::chrono::steady_clock::now() + period;
            // The note starts once, on this thread, before the first block.
            for (synth.noteOn(36); !stop.stop_requested(); due += period)
            {
                synth.render(period.count());
                std::this_thread::sleep_until(due);
            }
        });

    for ([[maybe_unused]] auto iteration : state)
    {
        presets.requestNextPreset();
        // The polling step limits how finely the switch is measured, to about 100 µs.
        while (presets.getSwitch().isBusy())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        test::pumpMessages();
    }
}

/** The worker's share of a switch: what is left once the wait for a block's end is taken away. */
void loadPreset(benchmark::State& state)
{
    const test::Sandbox sandbox;
    test::Instrument synth;
    auto& presets = synth.processor->getPresetManager();
    writePresets(presets, 1);

    for ([[maybe_unused]] auto iteration : state)
    {
        // No device thread runs here, so there is no block to wait for and the load happens within
        // this call.
        presets.loadPresetFromFile(presets.getFilteredPreset(0)->file);
        test::pumpMessages();
    }
}

/** A bank with a preset for each of its samples, which have `megabytes` of audio in files of 16 MB. */
void writeLargeBank(int megabytes)
{
    // Two channels of 24 bits at 48000 Hz make 0.288 MB a second, so 16 MB take about 55.6 s.
    const auto original =
        test::writeWav(test::scratchFile("long.wav"), test::makeSine(55.0, 16.0 / 0.288, 48000.0, 2), 48000.0, 24);
    auto& store = *ZOR_PersistentStore::getInstance();
    ZOR_FileManager::getInstance()->libraryFolder.getChildFile("Big").createDirectory();
    // 256 MB give 16 files and 1024 MB give 64. A remainder below 16 is dropped.
    for (int i = 0; i < megabytes / 16; ++i)
    {
        const auto name = "big " + juce::String(i);
        original.copyFileTo(ZOR_FileManager::getInstance()->resolveStoredPath("/Big/" + name + ".wav"));
        std::ignore = store.insertSampleRow({.local_path = "/Big/" + name + ".wav",
                                             .uuid = name,
                                             .primaryTag = "Big",
                                             .source = zor::kSoundDesignerSource});
        // The name serves as the uuid of the row above, so each preset refers to exactly one
        // sample.
        test::writePreset("Big", name, "<sample uuid='" + name + "'/>");
    }
}

/** What this process has handed the system to write so far, in bytes. */
double bytesWritten()
{
    // Linux counts here the bytes passed to write calls by all threads since the process began, so
    // a caller needs the difference of two readings.
    const auto io = juce::File("/proc/self/io").loadFileAsString();
    return io.fromFirstOccurrenceOf("wchar:", false, false).upToFirstOccurrenceOf("\n", false, false).getDoubleValue();
}

/** The message thread while a large bank is exported and then imported on another computer: no message holds it
    longer than 20 ms, and the import writes its audio once. */
void exportAndImportALargePack(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const test::Sandbox sandbox;
    writeLargeBank(static_cast<int>(state.range()));
    const auto pack = test::scratchFile("Big.qvopack");

    // Optional, so that the instrument can be destroyed and made again halfway through the
    // iteration.
    std::optional<test::Instrument> synth{std::in_place};
    double longestHoldMs = 0.0;
    const auto runToItsEnd = [&](const std::function<bool()>& start)
    {
        const auto begin = Clock::now();
        if (!start())
            state.SkipWithError("the run was refused");

        std::optional<PackOutcome> outcome;
        // Handles one message at a time to measure each by itself. The sleep when there is none is
        // not counted as a hold.
        while (!(outcome = synth->processor->getBankExportManager().takeOutcome()))
        {
            const auto held = Clock::now();
            if (!test::pumpOneMessage())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else
                longestHoldMs =
                    std::max(longestHoldMs, std::chrono::duration<double, std::milli>(Clock::now() - held).count());
        }
        if (outcome->result != PackResult::exported && outcome->result != PackResult::imported)
            state.SkipWithError("the run failed");
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };

    for ([[maybe_unused]] auto iteration : state)
    {
        state.counters["export_s"] =
            runToItsEnd([&] { return synth->processor->getBankExportManager().startExport("Big", pack); });

        // The synth goes before the singletons that it uses. Both must be gone before the home
        // changes, so that the new instrument opens its store and folders in the empty home, as on
        // another computer.
        synth.reset();
        ZOR_PersistentStore::deleteInstance();
        ZOR_FileManager::deleteInstance();
        test::useHome(test::scratchFile("other home"));
        synth.emplace();

        // Read after the new synth has started, so that what its start writes is not counted as
        // part of the import.
        const auto before = bytesWritten();
        state.counters["import_s"] =
            runToItsEnd([&] { return synth->processor->getBankExportManager().startImport(pack); });
        state.counters["import_written_MB"] = (bytesWritten() - before) / 1.0e6;
    }
    state.counters["pack_MB"] = static_cast<double>(pack.getSize()) / 1.0e6;
    state.counters["longest_hold_ms"] = longestHoldMs;
}

BENCHMARK(scanTwoThousandPresets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(switchPresetWhilePlaying)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(loadPreset)->Unit(benchmark::kMillisecond)->UseRealTime();
// One iteration for each size, because the body ends in the other home and could not export from
// the first one again.
BENCHMARK(exportAndImportALargePack)
    ->ArgName("MB")
    ->Arg(256)
    ->Arg(1024)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
} // namespace
