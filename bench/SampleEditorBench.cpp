/*
 * Times how long the sample editor takes to show a sample that is set again, after a long file was
 * dropped on it once.
 */
#include "Libraries.h"
#include "support/EditorFixture.h"
#include "ui/samples/editor/SampleEditor.h"

#include <benchmark/benchmark.h>

namespace
{
struct Editor : test::EditorFixture
{
    void TestBody() override {}
};

/** At most 16 ms, painting included, with 10,000 samples in the library and twenty seconds of stereo on show. */
void refreshSampleEditor(benchmark::State& state)
{
    const test::Sandbox sandbox;
    test::fillLibrary(10000);

    Editor scene;
    ZOR_SampleEditor sampleEditor(scene.editor);
    scene.show(sampleEditor);
    const auto file = test::writeWav(test::scratchFile("long.wav"), test::makeSine(55.0, 20.0, 48000.0, 2));
    sampleEditor.filesDropped({file.getFullPathName()}, 0, 0);
    const auto sample = scene.instrument.engine().getCurrentSample();

    for ([[maybe_unused]] auto iteration : state)
    {
        // The sample was fetched before the loop, so writing and dropping the file are not timed.
        scene.instrument.engine().setSample(sample, false);
        // Keeps the compiler from discarding a snapshot that nothing else uses.
        benchmark::DoNotOptimize(scene.snapshot(sampleEditor));
    }
}

BENCHMARK(refreshSampleEditor)->Unit(benchmark::kMillisecond);
} // namespace
