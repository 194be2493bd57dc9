/*
 * Runs the program on a data folder that is read-only, on a full disk or damaged, and checks that
 * it still opens and plays and that the data are kept. The fixture writes a preset with its sample
 * and closes the store; a test then spoils the folder or its database, starts the program and
 * works it through its window. playAndQuit() shows that it sounds and exits with 0. What must
 * survive is compared as the bytes of files or as rows of the database.
 */
#include "app/SampleBrowserOnScreen.h"
#include "app/rig/RunningApp.h"
#include "library/FileManager.h"
#include "library/database/PersistentStore.h"
#include "support/DamagedLibrary.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>

#include <map>

namespace
{
constexpr juce::Point kSamplerTab{325, 100}, kLoadedRowStar{642, 551};
const juce::Rectangle<int> kEditor{41, 131, 418, 198}, kWaveform{60, 170, 380, 86};
const juce::Rectangle<int> kList{275, 278, 420, 300}, kLoadedRowName{322, 536, 44, 12};
const juce::Colour kOrange{0xffff8a00};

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
        // Closes the store that this process opened, so that the database on disk is complete and
        // the program is not its second user.
        ZOR_PersistentStore::deleteInstance();
    }

    // Runs after a failed assertion too, and before app is destroyed, so the folder can be written
    // again by then.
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
        // Keys go to the focused window, so the focus has to come first. The key is held until the
        // sound is heard, and the checks are EXPECTs, so the program is quit even when it stays
        // silent.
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
    // A library of 20 samples, closed as it should be, which leaves no journal beside it.
    const auto imported = ZOR_FileManager::getInstance()->getImportedFolder();
    // 19 files, which with the preset's tone make the 20.
    for (int number = 1; number < 20; ++number)
    {
        const auto file =
            test::writeWav(imported.getChildFile(juce::String(number) + ".wav"), test::makeSine(110.0, 0.1));
        const ZOR_SampleDescriptor record{.name = file.getFileName(),
                                          .local_path = ZOR_FileManager::getInstance()->toStoredPath(file),
                                          .uuid = juce::Uuid().toString()};
        ASSERT_TRUE(ZOR_PersistentStore::getInstance()->insertSampleRow(record).wasOk());
    }
    // Comes before the chmod: closing moves the journal into the database and deletes it, and both
    // need write access.
    ZOR_PersistentStore::deleteInstance();
    ASSERT_FALSE(folder.getChildFile("Quarvo.db-wal").exists());

    // Root may write anywhere, unless the programs that it starts lose that right.
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
    // The call above takes nothing from this process itself, only from the programs that it starts
    // afterwards, chmod and the tested program among them. A user other than root has no such
    // right to lose.
    test::outputOf({"chmod", "-R", "a-w", folder.getFullPathName()});
    const auto before = contents();

    app.start();
    app.expectChange(kEditor, [&] { app.click(kSamplerTab); });
    EXPECT_TRUE(app.shows(kOrange, kWaveform)) << "the start preset's sample is in the library";
    test::browser::open(app);
    app.waitUntilStill(kList);
    app.screenshot("read-only-library");
    // The list scrolls to the loaded sample's row in its own time, and the star clicked is that row's.
    ASSERT_TRUE(app.shows(kOrange, kLoadedRowName)) << "the loaded sample's row is not the last in view";

    app.click(kLoadedRowStar);
    const auto says = test::RunningApp::waitForText("Oops!", "could not be saved");
    EXPECT_TRUE(says.contains("The favourite could not be saved. Permission denied.")) << says;
    app.screenshot("read-only-star");
    app.answer("Oops!");
    app.waitForFocus();
    app.press("Escape");
    playAndQuit();
    // Stricter than expectNothingLostSince(): names and bytes must be the same, and no new file
    // may appear.
    EXPECT_TRUE(contents() == before);
}

TEST_F(BadDataFolder, Full)
{
    const auto before = contents();
    // The limit holds for every file the program writes, those of the libraries that it loads too.
    app.useOwnSharedMemory();
    {
        // The guard lives for the launch only: the program inherits the limit then and keeps it,
        // while the test goes on without it.
        const test::FullDisk inheritedByTheProgram;
        app.launch();
    }
    playAndQuit();
    expectNothingLostSince(before);
}

TEST_F(BadDataFolder, DamagedDatabaseAndSettingsAreSetAsideAndToldOfOnceInTheWindow)
{
    for (const auto& file : {ZOR_FileManager::getInstance()->getDatabaseFile(), ZOR_ModelManager::getSettingsFile()})
    {
        juce::FileOutputStream stream(file);
        // The stream opens at the end of an existing file, so without this the bytes would be
        // appended. Bytes 4 to 203 are overwritten, which takes in most of the 16-byte signature
        // of an SQLite file.
        stream.setPosition(4);
        stream.writeRepeatedByte(0xff, 200);
    }
    const auto before = contents();

    app.launch();
    // The windows come one after the other, the settings first, and each has to be answered before
    // the next is awaited.
    for (const auto* title : {"The settings were damaged", "The library was damaged"})
    {
        app.waitForWindow(title);
        app.screenshot(juce::String(title).replace(" ", "-"));
        app.answer(title);
    }
    app.waitForFocus();
    for (const auto* name : {"settings-damaged.xml", "Quarvo-damaged.db"})
        EXPECT_TRUE(app.terminal().contains(folder.getChildFile(name).getFullPathName())) << app.terminal();
    playAndQuit();
    // The snapshot was taken after the damage, so it is the damaged bytes that have to be found
    // again, under whichever name.
    expectNothingLostSince(before);
}

struct DamagedLibraryAtStart : BadDataFolder, testing::WithParamInterface<test::damaged::NamedDamage>
{
};

TEST_P(DamagedLibraryAtStart, IsSetAsideAndToldOfAndEveryRowThatCanBeReadComesOverUnderItsId)
{
    using namespace test::damaged;
    writeLibrary();
    const auto [all, readable] = damage(GetParam().damage);
    const auto setAside = folder.getChildFile("Quarvo-damaged.db");

    app.launch();
    app.waitForWindow("The library was damaged");
    app.screenshot(juce::String("damaged-library-") + GetParam().name);
    EXPECT_TRUE(app.terminal().contains("has kept it as " + setAside.getFullPathName())) << app.terminal();
    app.answer("The library was damaged");
    app.waitForFocus();

    // The start preset's tone, and the library's own samples: the Imported folder gives those that were lost.
    constexpr size_t kAllSamples = kNumSamples + 1;
    // Samples taken back from the Imported folder can arrive after the window is up, hence the
    // wait. The count includes them, but the check by id covers only the rows that could be read.
    ASSERT_TRUE(test::pumpUntil([&] { return rowsOf(databaseFile())["samples"].size() == kAllSamples; }));
    EXPECT_EQ(rowsMissing(readable, rowsOf(databaseFile())), "") << "every row that can be read, under its id";
    EXPECT_TRUE(setAside.existsAsFile());

    const auto& samples = readable.at("samples");
    // The tone's own row can be among the lost ones, and then the preset is not expected to find
    // its sample.
    if (std::ranges::any_of(samples, [](const auto& row) { return row.second.contains("tone.wav"); }))
    {
        app.expectChange(kEditor, [&] { app.click(kSamplerTab); });
        EXPECT_TRUE(app.shows(kOrange, kWaveform)) << "the start preset keeps its sample";
    }
    playAndQuit();
}

INSTANTIATE_TEST_SUITE_P(, DamagedLibraryAtStart, testing::ValuesIn(test::damaged::kDamages),
                         [](const auto& row) { return row.param.name; });
} // namespace
