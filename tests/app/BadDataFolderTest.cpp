#include "app/rig/RunningApp.h"
#include "library/FileManager.h"
#include "library/database/PersistentStore.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>

#include <map>

namespace
{
/** A data folder with a preset and a sample in it, which the program is to open, play from and leave whole. */
struct BadDataFolder : testing::Test
{
    BadDataFolder()
    {
        app.writeStartPreset(
            [](test::Instrument& instrument)
            {
                const auto tone = test::writeWav(test::scratchFile("tone.wav"), test::makeSine(55.0, 0.5));
                instrument.engine().setSample(
                    instrument.engine().addSampleFiles({tone.getFullPathName()}, true).front(), false);
            });
        ZOR_PersistentStore::deleteInstance();
    }

    ~BadDataFolder() override { test::outputOf({"chmod", "-R", "u+w", folder.getFullPathName()}); }

    std::map<juce::String, juce::MemoryBlock> contents() const
    {
        std::map<juce::String, juce::MemoryBlock> files;
        for (const auto& file : folder.findChildFiles(juce::File::findFiles, true))
            file.loadFileAsData(files[file.getRelativePathFrom(folder)]);
        return files;
    }

    void playAndQuit()
    {
        app.waitForFocus();
        app.keyDown("j");
        EXPECT_TRUE(app.sound.hearsSound());
        app.keyUp("j");
        EXPECT_EQ(app.quit(), 0);
    }

    /** A file may have been set aside under another name, but its bytes are still there. */
    void expectNothingLostSince(const std::map<juce::String, juce::MemoryBlock>& before) const
    {
        const auto after = contents();
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(std::ranges::any_of(after, [&](const auto& file) { return file.second == bytes; })) << name;
    }

    test::RunningApp app;
    const juce::File folder = ZOR_FileManager::getInstance()->dataFolder;
};

TEST_F(BadDataFolder, ReadOnly)
{
    // Root may write anywhere, unless the programs that it starts lose that right.
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
    test::outputOf({"chmod", "-R", "a-w", folder.getFullPathName()});
    const auto before = contents();

    app.start();
    playAndQuit();
    EXPECT_TRUE(contents() == before);
}

TEST_F(BadDataFolder, Full)
{
    const auto before = contents();
    {
        const test::FullDisk inheritedByTheProgram;
        app.launch();
    }
    playAndQuit();
    expectNothingLostSince(before);
}

TEST_F(BadDataFolder, DamagedDatabaseAndSettings)
{
    for (const auto& file : {ZOR_FileManager::getInstance()->getDatabaseFile(), ZOR_ModelManager::getSettingsFile()})
    {
        juce::FileOutputStream stream(file);
        stream.setPosition(4);
        stream.writeRepeatedByte(0xff, 200);
    }
    const auto before = contents();

    app.start();
    playAndQuit();
    expectNothingLostSince(before);
}
} // namespace
