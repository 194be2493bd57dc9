// The real program, on a virtual display and a real sound server, with OpenGL off.

#include "Libraries.h"
#include "app/rig/RunningApp.h"
#include "params/ChoiceNames.h"
#include "support/Instrument.h"
#include "support/Process.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// How long to wait after a note until the meters are at rest. Measured sooner, the silent figure
// would include their movement.
constexpr Seconds kMetersFall(25.0);
// A position in the window, so it must follow any change to the layout that moves the button.
const juce::Point<int> kNextPresetButton{446, 40};

/** All three sources sound, through the filter, the distortion and the compressor, so that every display moves. */
void useEverything(test::Instrument& instrument)
{
    const auto tone = test::writeWav(test::scratchFile("sample.wav"), test::makeSine(110.0, 1.0));
    // One file was passed in, so the front of the returned list is its sample.
    instrument.engine().setSample(instrument.engine().addSampleFiles({tone.getFullPathName()}, true).front(), false);
    instrument.set(Param::oscWave, 2.0f / 3.0f);
    instrument.set(Param::compressorThreshold, 0.6f);

    for (const auto level : {Param::mixerSamplerLevel, Param::mixerSynthLevel, Param::mixerVmoxLevel})
        instrument.set(level, 0.6f);
    // The mixes are levels rather than switches, and 1 sends the source through the effect in
    // full.
    for (const auto on : {Param::samplerLoopOn, Param::distortionOn, Param::distortionSynthMix, Param::compressorOn,
                          Param::compressorSynthMix, Param::filterSynthMix})
        instrument.set(on, 1.0f);
}

double percentOfACore(pid_t process)
{
    // The CPU clock of another process adds up all its threads, so the result can exceed 100. With
    // 0.75 s of CPU time in the 5 s measured, it is 15.
    clockid_t clock{};
    ::clock_getcpuclockid(process, &clock);
    const auto cpuSeconds = [clock]
    {
        timespec time{};
        ::clock_gettime(clock, &time);
        return static_cast<double>(time.tv_sec) + 1.0e-9 * static_cast<double>(time.tv_nsec);
    };

    constexpr Seconds kSettling(3.0), kMeasured(5.0);
    // Lets the effects of the last key press or release pass before the first reading.
    std::this_thread::sleep_for(kSettling);
    const double before = cpuSeconds();
    std::this_thread::sleep_for(kMeasured);
    return 100.0 * (cpuSeconds() - before) / kMeasured.count();
}

double residentMebibytes(pid_t process)
{
    double totalPages = 0.0, residentPages = 0.0;
    // The first two fields of statm are the total and the resident size, in pages. The first is
    // read only to reach the second: 25600 resident pages of 4096 bytes are 100 MiB.
    std::ifstream("/proc/" + std::to_string(process) + "/statm") >> totalPages >> residentPages;
    return residentPages * juce::SystemStats::getPageSize() / (1024.0 * 1024.0);
}

/** From starting the process until its window is drawn: at most 250 ms, and 400 ms with 10,000 samples. */
void programWarmStart(benchmark::State& state)
{
    const test::Sandbox sandbox;
    test::RunningApp app;
    test::fillLibrary(static_cast<int>(state.range(0)));
    app.start();
    app.sound.listen(2.0); // the first start makes the circuit tables and prepares the library
    app.quit();

    for ([[maybe_unused]] auto iteration : state)
    {
        const auto start = Clock::now();
        app.launch();
        // Only the launch counts. Quitting happens after the time is taken, and the manual time
        // keeps it out of the result.
        state.SetIterationTime(Seconds(Clock::now() - start).count());
        app.quit();
    }
}

/** As the warm start, while another instance imports 10,000 files: the window comes as soon. */
void programStartsWhileAnotherInstanceImports(benchmark::State& state)
{
    const test::Sandbox sandbox;
    test::RunningApp app;
    test::fillLibrary(2000);
    const auto pack = test::writeShortFiles(test::scratchFile("Pack"), 10000);
    app.start();
    app.sound.listen(2.0);
    app.quit();

    test::Process importer({QUARVO_IMPORTER, pack.getFullPathName()}, {}, test::scratchFile("added.txt"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // well into its adding step
    for ([[maybe_unused]] auto iteration : state)
    {
        const auto start = Clock::now();
        app.launch();
        state.SetIterationTime(Seconds(Clock::now() - start).count());
        app.quit();
    }

    // Read before the wait below, which would make it 0 every time. A 1 means that the importer
    // outlived all the launches, so each of them did run beside it.
    state.counters["still_importing"] = importer.exitStatus() ? 0 : 1;
    // The file is looked at only once the importer has exited, since its count is not complete
    // before.
    if (!test::pumpUntil([&] { return importer.exitStatus().has_value(); }, std::chrono::minutes(5)) ||
        test::scratchFile("added.txt").loadFileAsString().trim() != "10000")
        state.SkipWithError("the other instance did not add every file");
}

/** At most 1% of a core when silent, 15% while a note plays, and 100 MiB with every distortion type used. */
void programAtWork(benchmark::State& state)
{
    const test::Sandbox sandbox;
    test::RunningApp app;
    app.writeStartPreset(
        [](test::Instrument& instrument)
        {
            useEverything(instrument);
            // Counts down to 0 without letting the unsigned index wrap: with four names it takes
            // 3, 2, 1, 0. The preset saved last, and so left current, is the one for type 0.
            for (size_t type = kDistortionTypeNames.size(); type-- > 0;)
            {
                // Takes the index of the type itself, where the set calls above take values from 0
                // to 1.
                instrument.parameter(Param::distortionType).setRealValue(static_cast<float>(type));
                std::ignore = instrument.processor->getPresetManager().savePreset(
                    juce::String("Type ") + kDistortionTypeNames[type], {});
            }
        });
    app.start();

    for ([[maybe_unused]] auto iteration : state)
    {
        app.keyDown("j");
        state.counters["playing_percent"] = percentOfACore(app.getProcessId());
        // Taken after the measurement, so that the cost of the picture is not in the playing
        // figure.
        app.screenshot("playing");
        app.keyUp("j");
        std::this_thread::sleep_for(kMetersFall);
        state.counters["silent_percent"] = percentOfACore(app.getProcessId());

        // One click and one short note for each type, so that each has processed sound before the
        // memory is read.
        for (size_t type = 0; type < kDistortionTypeNames.size(); ++type)
        {
            app.click(kNextPresetButton);
            app.sound.listen(0.2);
            app.keyDown("j");
            app.sound.listen(0.5);
            app.keyUp("j");
        }
        // Read last, to include whatever the types have allocated along the way.
        state.counters["resident_MiB"] = residentMebibytes(app.getProcessId());
    }
}

BENCHMARK(programWarmStart)->Arg(0)->Arg(10000)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(programStartsWhileAnotherInstanceImports)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// The time of the iteration is mostly waiting. The counters hold the results.
BENCHMARK(programAtWork)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
