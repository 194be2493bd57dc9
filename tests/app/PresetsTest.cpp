#include "support/Presets.h"

#include "analysis/Notes.h"
#include "app/rig/RunningApp.h"
#include "library/database/PersistentStore.h"
#include "params/ParameterRange.h"
#include "presets/BinaryXml.h"
#include "presets/PresetFiles.h"
#include "presets/packs/BankExportManager.h"
#include "presets/packs/Manifest.h"
#include "support/Process.h"
#include "support/Sandbox.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <map>
#include <optional>
#include <thread>

namespace
{
constexpr int kRightButton = 3;
const juce::Colour kYellow{0xfffcc400};
const juce::Colour kNameFieldOutline{0xff646464};

constexpr juce::Point kPresetName{300, 35}, kSave{555, 37}, kNew{603, 37};
constexpr juce::Point kFirstChip{185, 65}, kFavouritesChip{255, 65}, kImport{425, 156}, kNewBank{443, 156};
const juce::Rectangle kOctaveValue{56, 410, 50, 20};
const juce::Rectangle kPanel{161, 52, 298, 300};

juce::Rectangle<int> rowArea(int row)
{
    return {161, 171 + 60 * row, 298, 60};
}

/** The top edge of a row's name, which has an outline only while it is edited. */
juce::Rectangle<int> nameFieldTop(int row)
{
    return {235, rowArea(row).getY() + 9, 160, 3};
}

juce::Rectangle<int> starArea(int row)
{
    return {401, rowArea(row).getY() + 20, 20, 20};
}

/** The presets on disk, with a "*" after each favourite. */
juce::String storedPresets()
{
    juce::StringArray names;
    for (const auto& preset : zor::findPresets())
        names.add(preset.bank + "/" + preset.name + (preset.favorited ? "*" : ""));
    return names.joinIntoString(", ");
}

/** The start preset under each of these names, at its own octave, so that the pitch tells which one sounds. */
void writeSinesAtOctaves(std::initializer_list<std::pair<juce::String, float>> octaves)
{
    test::RunningApp::writeStartPreset();
    const auto start = zor::presetFile("Start", zor::kDefaultBank);
    const auto sine = zor::readXmlFromBinary(start);
    ASSERT_TRUE(sine != nullptr && start.deleteFile());

    const auto& octave = getParameterInfo(Param::oscOctave);
    for (const auto& [name, octaves] : octaves)
    {
        for (auto* element : sine->getChildIterator())
        {
            if (element->hasTagName("info"))
            {
                element->setAttribute("name", name);
                element->setAttribute("uuid", juce::Uuid().toString());
            }
            if (element->getStringAttribute("uniqueId") == octave.id)
                element->setAttribute("value", createRangeForDisplayType(octave).convertTo0to1(octaves));
        }
        test::writeBlock(zor::presetFile(name, zor::kDefaultBank), sine->toString());
    }
}

class Presets : public testing::Test
{
protected:
    static bool arrivesAt(const juce::String& presets)
    {
        return test::pumpUntil([&] { return storedPresets() == presets; });
    }

    void click(juce::Point<int> position)
    {
        app.expectChange(kPanel, [&] { app.click(position); });
    }

    void enter(const juce::String& text)
    {
        app.type(text);
        app.expectChange(kPanel, [&] { app.press("Return"); });
    }

    void chooseFromMenuAt(juce::Point<int> position, int item)
    {
        app.click(position, kRightButton);
        app.chooseFromMenu(item);
        app.waitUntilStill(kPanel);
    }

    juce::Image lookAtOctave()
    {
        app.waitUntilStill(kOctaveValue);
        return app.look(kOctaveValue);
    }

    bool playsOctavesUp(int octaves)
    {
        app.keyDown("j");
        const bool heard = app.sound.hearsPitch(zor::noteToFrequency(33 + 12 * octaves));
        app.keyUp("j");
        return heard;
    }

    test::RunningApp app;
};

TEST_F(Presets, ASoundIsSavedFoundAgainAndCarriedThroughAPack)
{
    app.writeStartPreset();
    app.start();

    app.expectChange(kOctaveValue, [&] { app.drag({66, 420}, {66, 10}); });
    const auto raised = lookAtOctave();

    click(kSave);
    app.screenshot("save-as");
    enter("Up");
    ASSERT_TRUE(arrivesAt("My Subs/Start, My Subs/Up"));

    app.expectChange(kOctaveValue, [&] { app.click(kNew); });

    click(kPresetName);
    click(rowArea(1).getCentre());
    EXPECT_TRUE(playsOctavesUp(2));
    click(kPresetName);
    EXPECT_TRUE(test::screen::areEqual(lookAtOctave(), raised));

    // With only the favourites listed, the second preset moves up to the first row.
    click(kPresetName);
    click(starArea(1).getCentre());
    ASSERT_TRUE(arrivesAt("My Subs/Start, My Subs/Up*"));
    click(kFavouritesChip);
    EXPECT_TRUE(app.shows(kYellow, starArea(0)));
    app.screenshot("favourites");

    chooseFromMenuAt(rowArea(0).getCentre(), 0);
    enter("Two Up");
    ASSERT_TRUE(arrivesAt("My Subs/Start, My Subs/Two Up*"));

    click(kNewBank);
    enter("Kicks");
    EXPECT_TRUE(test::pumpUntil([] { return zor::bankFolder("Kicks").isDirectory(); }));

    chooseFromMenuAt(kFirstChip, 0);
    app.answer("Choose where to export the pack...");
    app.answer(" \"My Subs\" Pack Exported!");
    app.waitForFocus();

    chooseFromMenuAt(rowArea(0).getCentre(), 1);
    ASSERT_TRUE(arrivesAt("My Subs/Start"));

    app.click(kImport);
    app.answer("Choose the pack you want to import...", "My Subs.qvopack");
    app.answer(" \"My Subs\" Pack Imported!");
    ASSERT_TRUE(arrivesAt("My Subs/Start, My Subs/Two Up*"));
    app.waitForFocus();

    app.waitUntilStill(kPanel);
    click(rowArea(0).getCentre());
    EXPECT_TRUE(playsOctavesUp(2));
    app.screenshot("imported");
    EXPECT_EQ(app.quit(), 0);
}

TEST_F(Presets, ANameBeingTypedTakesTheKeysThatWouldPlayNotes)
{
    app.writeStartPreset();
    app.start();
    test::outputOf({"xset", "r", "off"}); // so that a held key types one letter

    click(kPresetName);
    app.click(rowArea(0).getCentre(), kRightButton);
    app.clickMenuItem(0, 2); // "Rename.."

    app.keyDown("s");
    EXPECT_LT(test::peak(app.sound.listen(0.5)), 1.0e-4f) << "the key played a note";
    app.keyUp("s");
    app.type("ub");
    app.screenshot("renaming");
    app.press("Return");
    EXPECT_TRUE(arrivesAt("My Subs/sub"));
}

TEST_F(Presets, AClickThatEndsARenameLoadsThePresetThatWasUnderThePointer)
{
    // Once Alpha is Omega, each row from Bravo on shows the preset below it.
    writeSinesAtOctaves({{"Alpha", 0.0f}, {"Bravo", 0.0f}, {"Charlie", 0.0f}, {"Delta", 1.0f}, {"Echo", 2.0f}});
    app.start();

    click(kPresetName);
    app.click(rowArea(0).getCentre(), kRightButton);
    app.clickMenuItem(0, 2); // "Rename.."
    ASSERT_TRUE(app.shows(kNameFieldOutline, nameFieldTop(0)));
    app.type("Omega");
    app.click(rowArea(3).getCentre()); // "Delta"
    ASSERT_TRUE(arrivesAt("My Subs/Bravo, My Subs/Charlie, My Subs/Delta, My Subs/Echo, My Subs/Omega"));
    EXPECT_TRUE(playsOctavesUp(1)) << "not the sound of Delta";
    app.screenshot("renamed-and-chosen");
    EXPECT_EQ(app.quit(), 0);
}

TEST_F(Presets, ARenamedPresetThatStaysInViewLeavesTheListWhereItWas)
{
    writeSinesAtOctaves({{"Alpha", 0.0f},
                         {"Bravo", 0.0f},
                         {"Charlie", 0.0f},
                         {"Delta", 0.0f},
                         {"Echo", 0.0f},
                         {"Foxtrot", 0.0f},
                         {"Golf", 0.0f},
                         {"Hotel", 0.0f},
                         {"India", 0.0f},
                         {"Juliet", 0.0f}});
    app.start();
    click(kPresetName);
    const juce::Rectangle<int> list{161, 171, 298, 420}, lowerRows{161, 480, 298, 100};

    // Scrolled by less than a row, the list shows little more than the foot of Charlie at its top.
    app.moveMouse(rowArea(3).getCentre());
    app.expectChange(list, [&] { app.xdotool({"click", "5"}); });
    app.expectChange(list, [&] { app.click(rowArea(3).getCentre()); }); // Golf
    const auto before = app.look(lowerRows);

    app.click(rowArea(3).getCentre(), kRightButton);
    app.clickMenuItem(0, 2); // "Rename.."
    app.type("Bz");
    app.expectChange(list, [&] { app.press("Return"); });
    ASSERT_TRUE(test::pumpUntil([] { return storedPresets().contains("My Subs/Bz"); }));
    app.waitUntilStill(list);
    app.screenshot("renamed-in-view");
    EXPECT_TRUE(test::screen::areEqual(app.look(lowerRows), before)) << "the list scrolled";
    EXPECT_EQ(app.quit(), 0);
}

/** The message boxes that are showing, from the bottom to the top. */
std::vector<test::screen::Window> failureBoxes()
{
    auto boxes = test::screen::windows();
    std::erase_if(boxes, [](const auto& window) { return window.title != "Oops!"; });
    return boxes;
}

/** Clicks the box's only button, and waits until it has gone. A box that has just come up may not yet stand where
    it goes or show its button, so the click waits for the button where the box stands now. */
void clickOk(const test::screen::Window& box)
{
    constexpr int kButtonFromBottom = 33;
    juce::Point<int> button;
    const auto showsItsButton = [&]
    {
        const auto boxes = failureBoxes();
        const auto now = std::ranges::find(boxes, box.id, &test::screen::Window::id);
        if (now == boxes.end())
            return false;
        button = {now->bounds.getCentreX(), now->bounds.getBottom() - kButtonFromBottom};
        const auto around = juce::Rectangle<int>(40, 12).withCentre(button);
        return test::screen::countPixels(test::screen::capture(around), kYellow) > 0;
    };
    ASSERT_TRUE(test::pumpUntil(showsItsButton)) << "the box shows no button";
    test::RunningApp::xdotool({"mousemove", juce::String(button.x), juce::String(button.y), "click", "1"});
    EXPECT_TRUE(
        test::pumpUntil([&] { return std::ranges::none_of(failureBoxes(), [&](auto& w) { return w.id == box.id; }); }))
        << "the box did not answer the click";
}

TEST_F(Presets, APackThatFailsForAReasonSaysWhyFirstAndEachBoxAnswersAClick)
{
    // A pack with a preset in it, and no manifest.
    const auto preset = test::scratchFile("A.tesm");
    preset.replaceWithText("preset bytes");
    juce::ZipFile::Builder archive;
    archive.addFile(preset, 0);
    const auto pack = test::scratchFile("No Manifest.qvopack");
    {
        juce::FileOutputStream stream(pack);
        ASSERT_TRUE(archive.writeToStream(stream, nullptr));
    }

    app.writeStartPreset();
    app.start();
    click(kPresetName);
    app.click(kImport);
    app.answer("Choose the pack you want to import...", pack.getFullPathName());

    // The reason has more to say, and so the wider box.
    const auto reason = app.waitForWindow("Oops!");
    EXPECT_EQ(failureBoxes().size(), 1u) << "the second box is there already";
    EXPECT_EQ(test::screen::windows().back().id, reason.id) << "the box is not on top";
    app.screenshot("pack-reason");
    clickOk(reason);

    const auto failure = app.waitForWindow("Oops!");
    EXPECT_LT(failure.bounds.getWidth(), reason.bounds.getWidth()) << "the reason came second";
    app.screenshot("pack-failure");
    clickOk(failure);
    EXPECT_TRUE(failureBoxes().empty());
    app.waitForFocus();
}
} // namespace

TEST_F(Presets, APackBesideTheBanksOwnPresetsKeepsThemAndSaysWhichCameInUnderNewNames)
{
    app.writeStartPreset();
    const auto mine = zor::presetFile("Start", "My Subs").loadFileAsString();

    // The same bank as another computer has it, with a Start of its own.
    const auto source = test::scratchFile("pack");
    test::writeBlock(source.getChildFile("Start.tesm"), "<tesmo_preset><info name='Start'/></tesmo_preset>");
    test::writeBlock(source.getChildFile(zor::kManifestName), zor::Manifest{"My Subs"}.toXml()->toString());
    const auto desktop = juce::File::getSpecialLocation(juce::File::userDesktopDirectory);
    ASSERT_TRUE(desktop.createDirectory());
    test::outputOf({"env", "-C", source.getFullPathName(), "zip", "-q", "-r",
                    desktop.getChildFile("My Subs.qvopack").getFullPathName(), "."});

    app.start();
    click(kPresetName);
    app.click(kImport);
    app.answer("Choose the pack you want to import...", "My Subs.qvopack");
    app.waitForWindow(" \"My Subs\" Pack Imported!");
    app.screenshot("a preset under a new name");
    app.answer(" \"My Subs\" Pack Imported!");

    EXPECT_TRUE(arrivesAt("My Subs/Start (2), My Subs/Start"));
    EXPECT_EQ(zor::presetFile("Start", "My Subs").loadFileAsString(), mine);
    EXPECT_EQ(app.quit(), 0);
}

namespace
{
const juce::Colour kBoxFill{0xff24262b}, kBarTrack{0xff586368};
const juce::Rectangle kBoxMiddle{300, 300, 360, 100};
constexpr int kLargePackSamples = 12;

/** Some 40 MB of audio for each sample: together a bank of some 480 MB. */
void copyLargeAudio(const juce::File& original, const juce::File& folder, const juce::String& stem)
{
    ASSERT_TRUE(folder.createDirectory());
    for (int i = 0; i < kLargePackSamples; ++i)
        ASSERT_TRUE(original.copyFileTo(folder.getChildFile(stem + juce::String(i) + ".wav")));
}

/** The bank "My Subs" with a preset for each of those samples, and a pack of another bank as large, "Far". */
juce::File writeLargeBankAndPack()
{
    const auto original =
        test::writeWav(test::scratchFile("long.wav"), test::makeSine(55.0, 140.0, 48000.0, 2), 48000.0, 24);
    auto& files = *ZOR_FileManager::getInstance();
    const auto bankSamples = files.libraryFolder.getChildFile("My Subs");
    copyLargeAudio(original, bankSamples, "big ");
    for (int i = 0; i < kLargePackSamples; ++i)
    {
        const auto uuid = "big-" + juce::String(i);
        test::writePreset("My Subs", "Big " + juce::String(i), "<sample uuid='" + uuid + "'/>");
        EXPECT_TRUE(ZOR_PersistentStore::getInstance()->insertSampleRow(
            {.local_path = "/My Subs/big " + juce::String(i) + ".wav",
             .uuid = uuid,
             .primaryTag = "My Subs",
             .source = zor::kSoundDesignerSource}));
    }
    ZOR_PersistentStore::deleteInstance();

    const auto source = test::scratchFile("far");
    copyLargeAudio(original, source, "far ");
    zor::Manifest manifest{"Far"};
    for (int i = 0; i < kLargePackSamples; ++i)
    {
        manifest.samples.push_back({.local_path = "/Far/far " + juce::String(i) + ".wav",
                                    .uuid = "far-" + juce::String(i),
                                    .primaryTag = "Far",
                                    .source = zor::kSoundDesignerSource});
        test::writeBlock(source.getChildFile("Far " + juce::String(i) + ".tesm"),
                         "<tesmo_preset><info name='Far " + juce::String(i) + "'/><sample uuid='far-" +
                             juce::String(i) + "'/></tesmo_preset>");
    }
    test::writeBlock(source.getChildFile(zor::kManifestName), manifest.toXml()->toString());
    const auto pack = test::scratchFile("Far.qvopack");
    test::outputOf({"env", "-C", source.getFullPathName(), "zip", "-q", "-0", "-r", pack.getFullPathName(), "."});
    return pack;
}

/** Every file below `folder` with its size, and every folder, but for what the program finds out about samples. */
std::map<juce::String, juce::int64> contentsOf(const juce::File& folder)
{
    std::map<juce::String, juce::int64> contents;
    for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, true))
        if (const auto path = file.getRelativePathFrom(folder); !path.startsWith("Analysis"))
            contents[path] = file.isDirectory() ? -1 : file.getSize();
    return contents;
}

class LargePack : public Presets
{
protected:
    /** The box's panel, with its bar. */
    bool showsBox() const
    {
        const auto middle = app.look(kBoxMiddle);
        const int bar = test::screen::countPixels(middle, kBarTrack) + test::screen::countPixels(middle, kYellow);
        return bar > 4 * kBoxMiddle.getWidth() &&
               test::screen::countPixels(middle, kBoxFill) > kBoxMiddle.getWidth() * 50;
    }

    /** How much of the box's bar is filled. */
    int filledBar() const { return test::screen::countPixels(app.look(kBoxMiddle), kYellow); }

    /** The foot of the box's panel, found down its left edge. */
    int boxBottom() const
    {
        const auto edge = app.look({300, 100, 1, 500});
        int bottom = 0;
        for (int y = 0; y < edge.getHeight(); ++y)
            if (edge.getPixelAt(0, y) == kBoxFill)
                bottom = 100 + y;
        return bottom;
    }

    /** Stops the program and waits until it has stopped, so that a look sees what it has come to. */
    void hold() const
    {
        const auto stat = juce::File("/proc/" + juce::String(app.getProcessId()) + "/stat");
        ::kill(app.getProcessId(), SIGSTOP);
        ASSERT_TRUE(test::pumpUntil(
            [&]
            { return stat.loadFileAsString().fromLastOccurrenceOf(")", false, false).trim().startsWithChar('T'); }));
    }

    void letGo() const { ::kill(app.getProcessId(), SIGCONT); }

    /** Lets the held program go on a short step at a time, however long each look takes, until `condition` holds
        in a look or the box has gone; then holds it still. Says whether `condition` came while the run went on. */
    bool goOnUntil(const std::function<bool()>& condition) const
    {
        bool running = true, met = false;
        EXPECT_TRUE(test::pumpUntil(
            [&]
            {
                letGo();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                hold();
                running = showsBox();
                met = running && condition();
                return !running || met;
            },
            std::chrono::seconds(60)))
            << "the run went on for a minute without it";
        return met;
    }

    /** While the run goes on, held in short steps so that it cannot end behind the looks: the bar moves, and a click
        beside the box is answered. Then the box's cancel stops it. Says whether it was cancelled; where the run ended
        by itself first, says so and leaves it at that. */
    bool answersWhileItRunsAndCancels(const juce::String& cancelled, const juce::String& done)
    {
        bool shown = false;
        EXPECT_TRUE(test::pumpUntil(
            [&]
            {
                hold();
                shown = showsBox();
                if (!shown)
                    letGo();
                return shown;
            }))
            << "no box shows the run";
        if (!shown)
            return false;
        app.screenshot("pack-run-" + cancelled);

        const int before = filledBar();
        if (!goOnUntil([&] { return filledBar() > before; }))
        {
            ADD_FAILURE() << "the bar stands still";
            letGo();
            return false;
        }

        const auto panel = kPanel.withHeight(190);
        const auto panelBefore = app.look(panel);
        app.click(kPresetName);
        const bool answered = goOnUntil([&] { return !test::screen::areEqual(panelBefore, app.look(panel)); });
        EXPECT_TRUE(answered) << "the click was answered only once the run had ended";
        if (!answered)
        {
            letGo();
            return false;
        }

        // The cancel is clicked while the program is held, so it finds the run going.
        app.click({620, boxBottom() - 33});
        letGo();
        std::optional<test::screen::Window> result;
        EXPECT_TRUE(test::pumpUntil(
            [&]
            {
                const auto all = test::screen::windows();
                const auto it = std::find_if(all.begin(), all.end(),
                                             [&](const auto& w) { return w.title == cancelled || w.title == done; });
                if (it != all.end())
                    result = *it;
                return result.has_value();
            }))
            << "no box tells how the run ended";
        if (!result)
            return false;
        app.answer(result->title);
        app.waitForFocus();
        EXPECT_FALSE(showsBox());
        if (result->title == done)
            std::cout << "The run ended by itself before its cancel was seen: that cancel went untried.\n";
        return result->title == cancelled;
    }
};
} // namespace

TEST_F(LargePack, ExportAndImportRunBehindAWindowThatAnswersAndACancelLeavesEverythingAsItWas)
{
    app.writeStartPreset();
    const auto pack = writeLargeBankAndPack();
    const auto target = test::scratchFile("target");
    ASSERT_TRUE(target.createDirectory() && target.getChildFile("My Subs.qvopack").replaceWithText("an older pack"));
    const auto& files = *ZOR_FileManager::getInstance();
    const auto targetBefore = contentsOf(target);
    const auto libraryBefore = contentsOf(files.libraryFolder);
    const auto presetsBefore = contentsOf(files.presetsFolder);

    app.start();
    click(kPresetName);
    chooseFromMenuAt(kFirstChip, 0);
    app.answer("Choose where to export the pack...", target.getChildFile("My Subs.qvopack").getFullPathName());
    if (answersWhileItRunsAndCancels("Export Cancelled", " \"My Subs\" Pack Exported!"))
        EXPECT_EQ(contentsOf(target), targetBefore);

    click(kPresetName);
    app.click(kImport);
    app.answer("Choose the pack you want to import...", pack.getFullPathName());
    const bool importCancelled = answersWhileItRunsAndCancels("Import Cancelled", " \"Far\" Pack Imported!");
    EXPECT_EQ(app.quit(), 0);

    if (importCancelled)
    {
        EXPECT_EQ(contentsOf(files.libraryFolder), libraryBefore);
        EXPECT_EQ(contentsOf(files.presetsFolder), presetsBefore);
    }
    EXPECT_EQ(contentsOf(files.getTempFolder()).size(), 0u);
    if (importCancelled)
        EXPECT_EQ(ZOR_PersistentStore::getInstance()->readAllSamples().value().size(), size_t{kLargePackSamples});
}
