/*
 * Measures how fast the sample browser opens, reacts and animates inside the whole editor, drawing
 * into an image in memory. A scene fills the library, builds the editor and offers the painting
 * and lookup helpers; each benchmark creates one, opens the browser and times an action together
 * with the paint that follows. The interactions are plain functions that take the scene and a
 * running count, and a single timed loop runs whichever one it is given.
 */
#include "Libraries.h"
#include "app/AudioProcessorEditor.h"
#include "support/EditorFixture.h"
#include "ui/samples/browser/SampleBrowserPanel.h"
#include "ui/samples/browser/SampleRow.h"
#include "ui/samples/editor/SampleComboBox.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace zor::browser;

constexpr int kNumSamples = 10000;

/** The whole editor over a large library, painted in software. */
struct Scene : test::EditorFixture
{
    Scene()
    {
        // The library is filled before the reload that reads it, and the setting is in place
        // before the first editor is built.
        test::fillLibrary(kNumSamples);
        getSampleManager().reloadSamples();
        instrument.settings().set(Setting::openGlDisabled, true);
        makeEditor();
    }

    // The benchmarks create a Scene themselves instead of running it as a test, so there is
    // nothing to do here.
    void TestBody() override {}

    void makeEditor()
    {
        // Without this reset the new editor would be built while the old one still existed, as the
        // assignment destroys the old one last.
        view.reset();
        view = std::make_unique<TesmoAudioProcessorEditor>(*instrument.processor);
        show(*view);
        paint(view->getLocalBounds());
    }

    void open() { test::findChild<ZOR_SampleComboBox>(*view).showPopup(); }

    /** Until there are bars to draw, while the scanner still has most samples before it. */
    void openAndWait()
    {
        open();
        // The result is dropped, so after two minutes the benchmark goes ahead even if the
        // condition was not met.
        std::ignore =
            test::pumpUntil([&] { return panel().getAlpha() == 1.0f && panel().getSamples().getRow(200)->analysis; },
                            std::chrono::minutes(2));
    }

    ZOR_SampleBrowserPanel& panel() const { return test::findChild<ZOR_SampleBrowserPanel>(*view); }

    void paint(juce::Rectangle<int> area)
    {
        juce::Graphics g(screen);
        // The clip confines the drawing to the area, so a small area leaves out the cost of the
        // rest of the editor.
        g.reduceClipRegion(area);
        view->paintEntireComponent(g, false);
    }

    std::unique_ptr<TesmoAudioProcessorEditor> view;
    juce::Image screen{juce::Image::RGB, 960, 700, true, juce::SoftwareImageType()};
};

/** At most 100 ms, from the click to the first frame, for a browser that has never been open. */
void openSampleBrowser(benchmark::State& state)
{
    // Declared before the scene, so it is there when the scene fills the library and is destroyed
    // after it.
    const test::Sandbox sandbox;
    Scene scene;
    for ([[maybe_unused]] auto iteration : state)
    {
        scene.open();
        scene.paint(scene.view->getLocalBounds());

        // Building the next editor and its first paint stay out of the timing, yet each iteration
        // opens a browser in a new editor.
        state.PauseTiming();
        scene.makeEditor();
        state.ResumeTiming();
    }
}
BENCHMARK(openSampleBrowser)->Iterations(10)->Unit(benchmark::kMillisecond);

/** Each at most 16 ms, with the whole card painted afterwards and the scanner at work. */
void useSampleBrowser(benchmark::State& state, void (*step)(Scene&, int count))
{
    const test::Sandbox sandbox;
    Scene scene;
    scene.openAndWait();

    auto& panel = scene.panel();
    for (int count = 0; [[maybe_unused]] auto iteration : state)
    {
        step(scene, count++);
        scene.paint(scene.view->getLocalArea(&panel, panel.getLayout().card));
    }
    // Read after the loop: 0 means that the scanner ran out of work, so some steps may have been
    // timed without it.
    state.counters["still_to_scan"] = panel.getSamples().getScanner().getRemaining();
}

void keystroke(Scene& scene, int count)
{
    auto& box = test::findChild<juce::TextEditor>(scene.panel());
    // Alternating the two texts makes each step a real change. The notification is turned off and
    // the handler called directly, so that its work falls inside the timed step.
    box.setText(count % 2 == 0 ? "bass" : "bass 1", false);
    box.onTextChange();
}

void chip(Scene& scene, int)
{
    auto& strip = test::findChild<ChipStrip>(scene.panel(), "Styles");
    scene.mouse.click(strip, strip.getChipBounds("Short").getCentre());
}

void star(Scene& scene, int)
{
    auto& list = test::findChild<SampleListBox>(scene.panel());
    scene.mouse.click(list, RowColumns(list.getWidth()).star.getCentre());
}

void scroll(Scene& scene, int)
{
    scene.mouse.wheel(test::findChild<SampleListBox>(scene.panel()), -0.2f);
}

void arrowKey(Scene& scene, int)
{
    // Calling the list directly makes the step independent of which component has the keyboard
    // focus.
    test::findChild<SampleListBox>(scene.panel()).keyPressed(juce::KeyPress(juce::KeyPress::downKey));
}

BENCHMARK_CAPTURE(useSampleBrowser, arrowKey, arrowKey)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(useSampleBrowser, keystroke, keystroke)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(useSampleBrowser, chip, chip)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(useSampleBrowser, star, star)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(useSampleBrowser, scroll, scroll)->Iterations(50)->Unit(benchmark::kMillisecond);

/** At most 16 ms: a frame of the transition, with all that lies under it. */
void paintGenieFrame(benchmark::State& state)
{
    const test::Sandbox sandbox;
    Scene scene;
    scene.open();

    const auto& genie = test::findChild<GenieTransition>(*scene.view);
    for (int frame = 0; [[maybe_unused]] auto iteration : state)
    {
        scene.paint(scene.view->getLocalBounds());
        juce::Graphics g(scene.screen);
        // The progress runs 0, 0.05 and so on to 0.95 and starts again, so 100 iterations make
        // five sweeps; frame 23 is drawn at 0.15.
        genie.paintFrame(g, static_cast<float>(frame++ % 20) / 20.0f);
    }
}
BENCHMARK(paintGenieFrame)->Iterations(100)->Unit(benchmark::kMillisecond);
} // namespace
