/*
 * Lets a monkey act on the running program for a set time, and checks after each action that no
 * preset or recording has gone missing from the sandbox. fillLibrary prepares the files before the
 * program starts, and Belongings counts them on disk, outside the program. When the time is up,
 * the test looks for a stuck note and a clean exit, then opens the library in its own process to
 * see that what is left can still be loaded.
 */
#include "app/rig/Monkey.h"

#include "library/FileManager.h"
#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "presets/PresetFiles.h"
#include "support/Images.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
constexpr size_t kPresets = 6;
constexpr int kActionsPerScreenshot = 40;

/** A library of real recordings and presets that play them; and a pack, an image and a sample to choose. */
void fillLibrary(test::Instrument& instrument, const juce::File& choices)
{
    juce::StringArray paths;
    for (const auto& file : test::realRecording(".").findChildFiles(juce::File::findFiles, false, "b*.flac"))
        paths.add(file.getFullPathName());

    const auto samples = instrument.engine().addSampleFiles(paths, true);
    instrument.set(Param::mixerSamplerLevel, 0.7f);
    // Starts at 1, so the first recording gets no preset: with kPresets at 6 this saves "Preset 1"
    // to "Preset 5", and needs at least six recordings.
    for (size_t i = 1; i < kPresets; ++i)
    {
        instrument.engine().setSample(samples[i], false);
        ASSERT_TRUE(instrument.processor->getPresetManager().savePreset("Preset " + juce::String(i), "Bank").wasOk());
    }

    choices.createDirectory();
    // Exported after the loop, so that the pack holds the presets just saved in "Bank".
    instrument.processor->getBankExportManager().exportPackFile("Bank", choices.getChildFile("Bank.qvopack"));
    test::writePng(choices.getChildFile("cover.png"), 80, 80);
    test::writeWav(choices.getChildFile("tone.wav"), test::makeSine(55.0, 1.0));
}

/** Presets and samples may be renamed and moved, so they are only counted: a recording is known by its size. */
struct Belongings
{
    static Belongings in(const juce::File& sandbox)
    {
        // A set of sizes counts a recording once however many copies of it lie in the sandbox, and
        // the search from the sandbox's root still finds one that was moved to another folder.
        std::set<juce::int64> recordings;
        for (const auto& file : sandbox.findChildFiles(juce::File::findFiles, true, "*.flac"))
            recordings.insert(file.getSize());
        recordings.erase(0); // moved away just now

        const auto& presetsFolder = ZOR_FileManager::getInstance()->presetsFolder;
        return {presetsFolder.findChildFiles(juce::File::findFiles, true, "*.tesm").size(), std::ssize(recordings)};
    }

    bool includes(const Belongings& other) const { return presets >= other.presets && samples >= other.samples; }

    int presets;
    std::ptrdiff_t samples;
};

// Not among the tests that always run, because no two runs are alike: scripts/monkey starts it.
TEST(Monkey, DISABLED_BreaksNothingAndLosesNothing)
{
    const auto choices = test::scratchFile("choices");
    const auto sandbox = choices.getParentDirectory().getParentDirectory();
    test::RunningApp app;
    app.writeStartPreset([&](test::Instrument& instrument) { fillLibrary(instrument, choices); });
    ZOR_PersistentStore::deleteInstance();

    const auto seed = juce::Time::currentTimeMillis();
    // Printed and flushed before the first action, so that the seed is known even if the run
    // crashes or hangs.
    std::cout << "seed " << seed << std::endl;
    test::Monkey monkey(app, choices, seed);
    app.start();

    // Text that is not a number reads as 0, and then the loop ends before any action.
    const auto seconds = juce::SystemStats::getEnvironmentVariable("QUARVO_MONKEY_SECONDS", "60").getDoubleValue();
    const auto end = juce::Time::getCurrentTime() + juce::RelativeTime(seconds);
    auto owned = Belongings::in(sandbox);
    while (juce::Time::getCurrentTime() < end && app.isRunning())
    {
        monkey.act();
        if (monkey.getNumActions() % kActionsPerScreenshot == 0)
            app.screenshot("monkey-" + juce::String(monkey.getNumActions()));

        // Each look stores its fresh count in `owned`, also when the monkey may have deleted
        // something, and that lower count is then what the next action is measured against.
        const auto isAllThere = [&](const Belongings& before)
        { return (owned = Belongings::in(sandbox)).includes(before) || monkey.mayHaveDeleted(); };
        // bind_front copies `owned` as it was before the action; a reference would compare each
        // new count with itself. Polling gives a file that is just being moved time to turn up
        // again.
        ASSERT_TRUE(test::pumpUntil(std::bind_front(isAllThere, owned))) << "a preset or a sample is lost";
    }
    std::cout << monkey.getNumActions() << " actions; " << owned.presets << " presets and " << owned.samples
              << " recordings are left" << std::endl;
    ASSERT_TRUE(app.isRunning());

    monkey.letGo();
    EXPECT_TRUE(app.sound.hearsSilence()) << "a note is stuck";
    EXPECT_EQ(app.quit(), 0);

    ZOR_FileManager::deleteInstance(); // the Imported folder may have moved
    test::Instrument after;
    EXPECT_GE(std::ssize(zor::findPresets()), owned.presets);
    const auto samples = after.processor->getSampleManager().getSamples();
    EXPECT_GE(std::ssize(*samples), owned.samples);
    for (const auto& sample : *samples)
        EXPECT_TRUE(after.engine().selectSampleByUuid(sample.uuid, ZOR_LevelManagerInterface::kStoredRootNote, false))
            << sample.name;
}
} // namespace
