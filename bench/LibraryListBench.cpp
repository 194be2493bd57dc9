#include "Libraries.h"
#include "app/AudioProcessorEditor.h"
#include "library/imported/Bookkeeping.h"
#include "library/imported/ImportedLibraryTask.h"
#include "support/EditorFixture.h"
#include "ui/samples/browser/SampleBrowserPanel.h"
#include "ui/samples/browser/TagEditPopup.h"
#include "ui/samples/editor/SampleComboBox.h"

#include <benchmark/benchmark.h>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kNumSamples = 50000;
constexpr int kNumDropped = 100;

/** How long the message thread keeps to itself: a timer that would beat every millisecond, and the longest time
    between two beats. Whatever the thread does between beats holds it. */
class Heartbeat : private juce::Timer
{
public:
    Heartbeat() { startTimer(1); }
    ~Heartbeat() override { stopTimer(); }

    double longestMs() const { return longest; }

    /** A call on the message thread that holds it too. */
    void time(const std::function<void()>& call)
    {
        const auto start = Clock::now();
        call();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        last = Clock::now();
    }

    /** Pumps with the heartbeat until `isShown`, and after all that `action` has posted. The longest hold, that of
        `action` included; -1 when it was never shown. */
    static double during(const std::function<void()>& action, const std::function<bool()>& isShown)
    {
        Heartbeat heartbeat;
        heartbeat.time(action);
        bool postedAreDone = false;
        juce::MessageManager::callAsync([&] { postedAreDone = true; });
        if (!test::pumpUntil([&] { return postedAreDone && isShown(); }, std::chrono::minutes(5)))
            return -1.0;
        return heartbeat.longestMs();
    }

private:
    void timerCallback() override
    {
        const auto now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }

    Clock::time_point last = Clock::now();
    double longest = 0.0;
};

/** The whole editor over a library of 50,000 samples, each with its file, and the browser open over it. */
struct Scene : test::EditorFixture
{
    Scene()
    {
        test::fillLibrary(kNumSamples);
        getSampleManager().reloadSamples();
        instrument.settings().set(Setting::openGlDisabled, true);
        view = std::make_unique<TesmoAudioProcessorEditor>(*instrument.processor);
        show(*view);
        test::findChild<ZOR_SampleComboBox>(*view).showPopup();
        std::ignore = test::pumpUntil([&] { return panel().getAlpha() == 1.0f && library().getNumRows() > 0; });

        // The program's own first look at the Imported folder, which comes soon after the start, is over.
        std::ignore =
            test::pumpUntil([&] { return zor::isLibraryPrepared() && !task().isActive(); }, std::chrono::minutes(5));
    }

    void TestBody() override {}

    ZOR_SampleBrowserPanel& panel() const { return test::findChild<ZOR_SampleBrowserPanel>(*view); }
    const zor::BrowserList& library() const { return panel().getSamples(); }
    ZOR_ImportedLibraryTask& task() { return getSampleManager().getImportTask(); }

    std::unique_ptr<TesmoAudioProcessorEditor> view;
};

void report(benchmark::State& state, const std::vector<double>& holds)
{
    if (std::ranges::find(holds, -1.0) != holds.end())
        state.SkipWithError("the browser never showed the change");
    state.counters["longest_hold_ms"] = holds.empty() ? 0.0 : std::ranges::max(holds);
}

/** A style added in the tag editor, until the browser shows it. At most 20 ms of the message thread. */
void editTagsAtFiftyThousand(benchmark::State& state)
{
    const test::Sandbox sandbox;
    Scene scene;
    auto& editor = test::findChild<zor::browser::TagEditPopup>(scene.panel());

    std::vector<double> holds;
    for (int count = 0; [[maybe_unused]] auto iteration : state)
    {
        const auto uuid = scene.library().getRow(count * 7 % kNumSamples)->descriptor.uuid;
        const auto style = count++ % 2 == 0 ? "Dark" : "Bright";
        holds.push_back(
            Heartbeat::during([&] { editor.onEdit(uuid, [&](ZOR_SampleDescriptor& record) { record.tags = style; }); },
                              [&]
                              {
                                  const auto* entry = scene.library().findEntry(uuid);
                                  return entry != nullptr && entry->tags.contains(style);
                              }));
    }
    report(state, holds);
}
BENCHMARK(editTagsAtFiftyThousand)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

/** A folder dropped into a library of 50,000, until the browser lists its files. At most 20 ms of the message
    thread, from the drop to the list. */
void endImportAtFiftyThousand(benchmark::State& state)
{
    const test::Sandbox sandbox;
    Scene scene;

    std::vector<double> holds;
    for (int count = 0; [[maybe_unused]] auto iteration : state)
    {
        const auto folder = test::writeShortFiles(test::scratchFile("Drop " + juce::String(count)), kNumDropped);
        const int expected = kNumSamples + kNumDropped * ++count;
        holds.push_back(
            Heartbeat::during([&] { scene.getSampleManager().importFiles(folder.getFullPathName()); },
                              [&] { return !scene.task().isActive() && scene.library().getNumRows() == expected; }));
    }
    report(state, holds);
}
BENCHMARK(endImportAtFiftyThousand)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

/** The gear menu's re-scan of an Imported folder of 50,000 files, until the browser has caught up with the library
    that it gives. At most 20 ms of the message thread. */
void rescanAtFiftyThousand(benchmark::State& state)
{
    const test::Sandbox sandbox;
    Scene scene;

    std::vector<double> holds;
    for ([[maybe_unused]] auto iteration : state)
    {
        const auto listedBefore = scene.getSampleManager().getSamples();
        const auto* before = scene.library().getRow(0);
        bool started = false;
        holds.push_back(Heartbeat::during([&] { started = scene.task().rescanImportedFolder(); },
                                          [&]
                                          {
                                              return !scene.task().isActive() &&
                                                     scene.getSampleManager().getSamples() != listedBefore &&
                                                     scene.library().getRow(0) != before;
                                          }));
        if (!started)
            state.SkipWithError("the re-scan was refused");
    }
    report(state, holds);
}
BENCHMARK(rescanAtFiftyThousand)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
