#include "presets/PresetFiles.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace
{
/** Whole presets, as the program saves them, in twenty banks. */
void writePresets(ZOR_PresetManager& presets, int count)
{
    std::ignore = presets.savePreset("Preset", "Bank");
    const auto first = presets.getCurrentPreset().file;
    for (int number = 1; number < count; ++number)
    {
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

    const std::jthread device(
        [&](const std::stop_token& stop)
        {
            const std::chrono::duration<double> period(synth.blockSize / synth.sampleRate);
            auto due = std::chrono::steady_clock::now() + period;
            for (synth.noteOn(36); !stop.stop_requested(); due += period)
            {
                synth.render(period.count());
                std::this_thread::sleep_until(due);
            }
        });

    for ([[maybe_unused]] auto iteration : state)
    {
        presets.requestNextPreset();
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
        presets.loadPresetFromFile(presets.getFilteredPreset(0)->file);
        test::pumpMessages();
    }
}

BENCHMARK(scanTwoThousandPresets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(switchPresetWhilePlaying)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(loadPreset)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
