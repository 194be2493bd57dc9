#include "app/rig/RunningApp.h"
#include "library/SampleManager.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kPresets = 6;

/** Clicks, drags and types at random, with notes held and presets switching. */
class Monkey
{
public:
    Monkey(test::RunningApp& target, juce::int64 seed) : app(target), random(seed) {}

    void act()
    {
        closeOtherWindows();
        switch (random.nextInt(12))
        {
            case 0: app.keyDown(anyOf({"s", "f", "h", "j", "l"})); break;
            case 1: app.keyUp(anyOf({"s", "f", "h", "j", "l"})); break;
            case 2:
                app.press(anyOf({"Escape", "Escape", "Return", "Up", "Down", "Tab", "a", "v", "b", "space"}));
                break;
            case 3: app.click({446, 40}); break; // the next preset
            case 4: app.doubleClick(anywhere()); break;
            case 5: app.click(anywhere(), random.nextInt({3, 6})); break; // the right button and the wheel
            case 6:
            case 7: dragFrom(anywhere()); break;
            default: app.click(anywhere()); break;
        }
    }

    void letGo()
    {
        for (const auto* key : {"s", "f", "h", "j", "l"})
            app.keyUp(key);
        for (int i = 0; i < 5; ++i)
        {
            closeOtherWindows();
            app.press("Escape");
        }
    }

private:
    juce::String anyOf(const juce::StringArray& keys) { return keys[random.nextInt(keys.size())]; }

    /** Half of the time on the sound panel, where most of the controls are. Never on the resize corner. */
    juce::Point<int> anywhere() { return {random.nextInt(random.nextBool() ? 460 : 930), random.nextInt(695)}; }

    void dragFrom(juce::Point<int> start)
    {
        app.drag(start, start.translated(random.nextInt({-90, 90}), random.nextInt({-90, 90})));
    }

    /** A file chooser would let the monkey out of the sandbox, and a question could be answered with "delete". */
    void closeOtherWindows() const
    {
        for (const auto& window : test::screen::windows())
            if (window.title != "menu" && window.title != "Quarvo" && window.title != "tooltip")
                app.xdotool({"windowfocus", juce::String(window.id), "key", "Escape"});
    }

    test::RunningApp& app;
    juce::Random random;
};

// Not among the tests that always run, because no two runs are alike: scripts/monkey starts it.
TEST(Monkey, DISABLED_BreaksNothingAndLosesNothing)
{
    test::RunningApp app;
    app.writeStartPreset(
        [](test::Instrument& instrument)
        {
            juce::StringArray paths;
            for (const auto& file : test::realRecording(".").findChildFiles(juce::File::findFiles, false, "b*.flac"))
                paths.add(file.getFullPathName());

            const auto samples = instrument.engine().addSampleFiles(paths, false);
            instrument.set(Param::mixerSamplerLevel, 0.7f);
            for (int i = 1; i < kPresets; ++i)
            {
                instrument.engine().setSample(samples[static_cast<size_t>(i)], false);
                std::ignore = instrument.processor->getPresetManager().savePreset("Preset " + juce::String(i), "Bank");
            }
        });
    const auto samplesBefore = ZOR_SampleManager().getSamples();

    const auto seed = juce::Time::currentTimeMillis();
    std::cout << "seed " << seed << std::endl;
    const auto seconds = juce::SystemStats::getEnvironmentVariable("QUARVO_MONKEY_SECONDS", "60").getDoubleValue();
    const auto end = juce::Time::getCurrentTime() + juce::RelativeTime(seconds);

    app.start();
    Monkey monkey(app, seed);
    int actions = 0;
    for (; juce::Time::getCurrentTime() < end && app.isRunning(); ++actions)
        monkey.act();
    std::cout << actions << " actions" << std::endl;
    ASSERT_TRUE(app.isRunning());

    monkey.letGo();
    EXPECT_TRUE(app.sound.hearsSilence()) << "a note is stuck";
    EXPECT_EQ(app.quit(), 0);

    test::Instrument after;
    EXPECT_GE(after.processor->getPresetManager().getNumFilteredPresets(), kPresets);
    for (const auto& sample : *samplesBefore)
        EXPECT_TRUE(after.engine().selectSampleByUuid(sample.uuid, ZOR_LevelManagerInterface::kStoredRootNote, false))
            << sample.name;
}
} // namespace
