#include "app/rig/RunningApp.h"
#include "library/FileManager.h"
#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "library/imported/Bookkeeping.h"
#include "library/imported/ImportedLibraryTask.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace
{
const juce::Point<int> kSamplerTab{325, 100}, kSettings{146, 681}, kImportFolderRow{130, 530};
const juce::Point<int> kEditSample{240, 150}, kChoose{337, 358}, kShow{416, 358}, kUseDefault{498, 358};
const juce::Rectangle<int> kEditor{41, 131, 418, 198}, kCentre{280, 100, 400, 500};
/** The window but the output's level readout and meters, which take some 16 s to fall back after a note. */
const juce::Rectangle<int> kAllButTheOutputLevel{0, 0, 850, 700};
const juce::Rectangle<int> kSettingsPopUp{100, 120, 300, 540};
const juce::Colour kYellow{0xfffcc400};

/** A move copies for real, and on a busy machine that may take long. */
constexpr auto kPatience = std::chrono::minutes(2);

/** The one row of the library, as the program has stored it. */
ZOR_SampleDescriptor onlyRow()
{
    const auto rows = ZOR_PersistentStore::getInstance()->readAllSamples();
    return rows && rows->size() == 1 ? rows->front() : ZOR_SampleDescriptor();
}

struct SampleDialogs : testing::Test
{
    /** Starts on the sampler page with a tone in the library and in the sampler. */
    void start()
    {
        app.writeStartPreset(
            [&](test::Instrument& instrument)
            {
                instrument.set(Param::mixerSynthLevel, 0.0f);
                instrument.set(Param::mixerSamplerLevel, 0.6f);
                auto& engine = instrument.engine();
                engine.setSample(engine.addSampleFiles({tone.getFullPathName()}, true).front(), false);
            });
        added = onlyRow();
        ASSERT_TRUE(added.uuid.isNotEmpty());
        app.start();
        app.expectChange(kEditor, [&] { app.click(kSamplerTab); });

        // Until then the program's own look at the Imported folder may keep the dialog from starting a move.
        ASSERT_TRUE(test::pumpUntil(&zor::isLibraryPrepared, kPatience));
    }

    void click(juce::Point<int> position)
    {
        app.expectChange(kAllButTheOutputLevel, [&] { app.click(position); });
    }

    void openTheDialog()
    {
        app.expectChange(kSettingsPopUp, [&] { app.click(kSettings); });
        app.click(kImportFolderRow);
        yellowButton(Shows::notice); // "Done"
    }

    enum class Shows
    {
        question, ///< its yellow answer has "Cancel" beside it
        notice,   ///< its yellow button is its only one
    };

    /** Waits until the dialog in the middle of the window shows this, and gives the middle of its yellow button.
        While it looks at a folder it has only "Cancel"; while it moves, a yellow bar. */
    juce::Point<int> yellowButton(Shows shows) const
    {
        std::optional<juce::Rectangle<int>> found;
        const auto isShown = [&]
        {
            found = findYellowButton(app.look(kCentre), shows == Shows::question);
            return found.has_value();
        };
        if (!test::pumpUntil(isShown, kPatience))
            throw std::runtime_error(shows == Shows::question ? "no question" : "no notice");
        return kCentre.getPosition() + found->getCentre();
    }

    static std::optional<juce::Rectangle<int>> findYellowButton(const juce::Image& image, bool withAnswerBeside)
    {
        constexpr int kLeastButtonHeight = 16, kBesideFrom = 4, kBesideTo = 20;
        juce::Rectangle<int> found;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt(x, y) == kYellow)
                    found = found.isEmpty() ? juce::Rectangle(x, y, 1, 1) : found.getUnion({x, y, 1, 1});
        if (found.getHeight() < kLeastButtonHeight || found.getY() < kBesideFrom || found.getX() < kBesideTo)
            return std::nullopt;

        // A filled button, not yellow pixels here and there: above its text it is yellow from end to end.
        for (int x = found.getX() + found.getHeight() / 2; x < found.getRight() - found.getHeight() / 2; ++x)
            if (image.getPixelAt(x, found.getY() + 2) != kYellow)
                return std::nullopt;

        // Nothing else lies in its row but the other answer, whose outline is the first thing left of it.
        const auto panel = image.getPixelAt(found.getCentreX(), found.getY() - kBesideFrom);
        bool hasAnswerBeside = false;
        for (int x = found.getX() - kBesideFrom; x > found.getX() - kBesideTo; --x)
            hasAnswerBeside = hasAnswerBeside || image.getPixelAt(x, found.getCentreY()) != panel;
        return hasAnswerBeside == withAnswerBeside ? std::optional(found) : std::nullopt;
    }

    bool playsTheTone() const
    {
        app.keyDown("j");
        const bool heard = app.sound.hearsPitch(55.0);
        app.keyUp("j");
        return heard && app.sound.hearsSilence();
    }

    /** Return only takes the chooser into the folder: its "Open" button chooses it. */
    void chooseFolder(const juce::File& folder) const
    {
        const juce::String title = "Choose a folder for your imported samples";
        app.answer(title, folder.getFullPathName());
        const auto bounds = app.waitForWindow(title).bounds;
        const auto open = bounds.getBottomRight().translated(-52, -24);
        test::RunningApp::xdotool({"mousemove", juce::String(open.x), juce::String(open.y), "click", "1"});
    }

    /** Answers the relocation's question, and leaves its summary. */
    void moveAfterTheQuestion(const juce::String& summary)
    {
        click(yellowButton(Shows::question)); // "Move"
        ASSERT_TRUE(test::pumpUntil([] { return !ZOR_ImportedLibraryTask::isAnyTaskActive(); }, kPatience));
        const auto ok = yellowButton(Shows::notice);
        app.screenshot("import-folder-" + summary);
        click(ok);
    }

    static juce::File inDefaultFolder(const juce::String& name)
    {
        return ZOR_FileManager::getInstance()->libraryFolder.getChildFile("Imported").getChildFile(name);
    }

    const juce::File tone = test::writeWav(test::scratchFile("tone.wav"), test::makeSine(55.0, 3.0));
    ZOR_SampleDescriptor added;
    test::RunningApp app;
};

TEST_F(SampleDialogs, TheImportedFolderMovesToADriveAndBackWhileItsSamplePlays)
{
    start();
    const auto drive = test::scratchFile("drive/Samples");
    drive.createDirectory();

    openTheDialog();
    app.screenshot("import-folder");
    app.click(kChoose);
    chooseFolder(drive);
    app.waitForFocus();
    app.screenshot("import-folder-question");
    moveAfterTheQuestion("moved");

    const auto there = onlyRow();
    EXPECT_EQ(there.uuid, added.uuid);
    EXPECT_TRUE(drive.getChildFile("tone.wav").existsAsFile());
    EXPECT_FALSE(inDefaultFolder("tone.wav").exists());
    EXPECT_TRUE(playsTheTone());

    app.click(kShow);
    EXPECT_TRUE(test::pumpUntil([&] { return app.openedAddresses().contains(drive.getFullPathName()); }));

    app.click(kUseDefault);
    moveAfterTheQuestion("back");
    EXPECT_EQ(onlyRow().uuid, added.uuid);
    EXPECT_EQ(onlyRow().local_path, added.local_path);
    EXPECT_TRUE(inDefaultFolder("tone.wav").existsAsFile());
    EXPECT_FALSE(drive.getChildFile("tone.wav").exists());
    EXPECT_TRUE(playsTheTone());
}

TEST_F(SampleDialogs, TheSampleIsFiledUnderAnotherNameAndStillPlays)
{
    start();
    click(kEditSample);
    app.screenshot("edit-sample");

    app.click({480, 440}); // the name
    app.press("ctrl+a");
    app.type("Deep Tone");
    click({410, 490}); // "Save"
    app.screenshot("edit-sample-saved");

    const auto filed = onlyRow();
    EXPECT_EQ(filed.uuid, added.uuid);
    EXPECT_EQ(filed.name, "Deep Tone");
    EXPECT_EQ(filed.local_path, added.local_path) << "the file stays where it was";
    EXPECT_TRUE(ZOR_SampleManager::getSampleFile(filed).existsAsFile());

    click({100, 600}); // outside the box
    EXPECT_TRUE(playsTheTone());
}
} // namespace

TEST_F(SampleDialogs, AMoveKilledInTheMiddleOfABigCopyLeavesNoHalfFileOnceItIsMadeAgain)
{
    // Sparse, so that it takes no room here, but its copy is long in the writing.
    constexpr std::uintmax_t kBigBytes = 256u << 20;
    const auto big = inDefaultFolder("big.wav");
    ASSERT_TRUE(big.create());
    std::filesystem::resize_file(big.getFullPathName().toStdString(), kBigBytes);
    start();
    const auto drive = test::scratchFile("drive/Samples");
    drive.createDirectory();
    const auto halfCopies = [&] { return drive.findChildFiles(juce::File::findFiles, true, ".*.tmp"); };

    openTheDialog();
    app.click(kChoose);
    chooseFolder(drive);
    app.waitForFocus();
    // The program goes on only between looks, so that however fast the disk, the big file is seen half copied.
    const auto isCopyingTheBigFile = [&]
    {
        ::kill(app.getProcessId(), SIGSTOP);
        if (!halfCopies().isEmpty() && halfCopies()[0].getSize() > tone.getSize())
            return true;
        ::kill(app.getProcessId(), SIGCONT);
        return false;
    };
    app.click(yellowButton(Shows::question)); // "Move"
    ASSERT_TRUE(test::pumpUntil(isCopyingTheBigFile, kPatience));
    ::kill(app.getProcessId(), SIGKILL);
    ASSERT_TRUE(test::pumpUntil([&] { return !app.isRunning(); }));
    ASSERT_EQ(halfCopies().size(), 1) << "the copy was under way";
    EXPECT_LT(halfCopies()[0].getSize(), static_cast<juce::int64>(kBigBytes));
    EXPECT_EQ(onlyRow().local_path, added.local_path);

    app.start();
    app.expectChange(kEditor, [&] { app.click(kSamplerTab); });
    openTheDialog();
    app.click(kChoose);
    chooseFolder(drive);
    app.waitForFocus();
    EXPECT_TRUE(test::pumpUntil([&] { return halfCopies().isEmpty(); })) << "the new plan looks at the drive";
    moveAfterTheQuestion("moved-after-a-kill");

    EXPECT_EQ(drive.findChildFiles(juce::File::findFiles, true).size(), 2);
    EXPECT_EQ(drive.getChildFile("big.wav").getSize(), static_cast<juce::int64>(kBigBytes));
    EXPECT_EQ(onlyRow().uuid, added.uuid);
    EXPECT_TRUE(playsTheTone());
}
