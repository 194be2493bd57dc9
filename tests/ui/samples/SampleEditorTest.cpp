/*
 * Tests the sample editor from the outside: files are dropped on it, markers are dragged in its
 * waveform and entries of its menu are run, after which parameters, pixels and the library are
 * compared. The fixture shows the editor and finds its waveform and sample box, while drop() and
 * dropTone() load a file and return the uuid that later calls use. Two tests need other means: one
 * puts guarded memory behind a sample's end, and one feeds positions to the smoother without an
 * editor.
 */
#include "ui/samples/editor/SampleEditor.h"

#include "library/FileManager.h"
#include "library/database/PersistentStore.h"
#include "library/imported/ImportedLibraryTask.h"
#include "support/EditorFixture.h"
#include "ui/samples/editor/Snapping.h"

// The sanitizer's header comes with its run-time library, which only the sanitizer builds need.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
// Replacements for builds without the sanitizer. They still use both arguments, so neither is
// reported as unused.
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace
{
struct SampleEditor : test::EditorFixture
{
    SampleEditor() { show(sampleEditor); }

    /** Drops a file on the editor, and gives its uuid. */
    juce::String drop(const juce::File& file)
    {
        // Messages are pumped before the answer, as they may finish part of the load. A drop that
        // loads nothing gives the uuid loaded before, or an empty one.
        sampleEditor.filesDropped({file.getFullPathName()}, 0, 0);
        test::pumpMessages();
        return loadedUuid();
    }

    juce::String dropTone(const juce::String& name = "tone.wav", double hertz = 55.0)
    {
        // One second long, so marker values equal seconds. The default of 55 Hz is MIDI note 33.
        return drop(test::writeWav(test::scratchFile(name), test::makeSine(hertz, 1.0)));
    }

    juce::String loadedUuid()
    {
        const auto sample = engine.getCurrentSample();
        return sample != nullptr ? sample->getDescriptor().uuid : "";
    }

    float value(Param index) { return parameter(index).getValue(); }
    // A marker is stored as a fraction of the sample: 0.25 of a 2 second sample is 0.5 s, which
    // the axis then places according to its zoom.
    float xOf(Param marker) { return view.getAxis().timeToX(value(marker) * view.getLengthSeconds()); }
    juce::Button& button(Param index)
    {
        return test::findChild<juce::Button>(sampleEditor, getParameterInfo(index).longName);
    }
    juce::File fileOf(const juce::String& uuid)
    {
        return ZOR_SampleManager::getSampleFile(library.findSampleByUuid(uuid));
    }

    ZOR_LevelManagerInterface& engine = instrument.engine();
    ZOR_SampleManager& library = engine.getSampleManager();
    ZOR_SampleEditor sampleEditor{editor};
    ZOR_WaveformView& view = test::findChild<ZOR_WaveformView>(sampleEditor);
    ZOR_SampleComboBox& box = test::findChild<ZOR_SampleComboBox>(sampleEditor);
};

TEST_F(SampleEditor, OfSeveralFilesTheFirstReadableOneIsLoadedAndOnlyThenAreTheMarkersReset)
{
    const auto junk = test::scratchFile("junk.wav");
    junk.replaceWithText("not audio");
    // Moved off its default, so that a reset by the failed drop would show.
    instrument.set(Param::samplerEnd, 0.5f);

    EXPECT_EQ(drop(junk), "");
    EXPECT_EQ(value(Param::samplerEnd), 0.5f);
    // The failed drop has opened a modal notice, which is dismissed before the next drop.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    test::pumpMessages();

    sampleEditor.filesDropped({junk.getFullPathName(), test::realRecording("bass_hit_c.flac").getFullPathName()}, 0, 0);
    EXPECT_EQ(box.getText(), "bass_hit_c.flac");
    EXPECT_EQ(value(Param::samplerEnd), 1.0f);
    EXPECT_EQ(engine.getSampleManager().getSamples()->size(), 1);
}

TEST_F(SampleEditor, ADroppedFolderIsImportedInTheBackgroundWhileADroppedFileLoadsAtOnce)
{
    const auto kit = test::writeWav(test::scratchFile("kit/kick.wav"), test::makeSine(55.0, 0.5)).getParentDirectory();
    const auto notes = test::scratchFile("notes.txt");
    notes.replaceWithText("not audio");
    EXPECT_FALSE(sampleEditor.isInterestedInFileDrag({notes.getFullPathName()}));
    EXPECT_TRUE(sampleEditor.isInterestedInFileDrag({notes.getFullPathName(), kit.getFullPathName()}));

    const auto tone = test::writeWav(test::scratchFile("tone.wav"), test::makeSine(110.0, 0.5));
    sampleEditor.filesDropped({kit.getFullPathName(), tone.getFullPathName()}, 0, 0);
    EXPECT_EQ(box.getText(), "tone.wav");
    EXPECT_TRUE(
        test::pumpUntil([&] { return library.getSamples()->size() == 2 && !library.getImportTask().isActive(); }));
    EXPECT_EQ(box.getText(), "tone.wav") << "the import leaves the sampler alone";

    // The line under the waveform says how it ended, and then gives way again.
    const auto& progress = test::findChild<zor::DropProgress>(sampleEditor);
    // The tone was loaded directly, so the import counts the folder's single file.
    EXPECT_TRUE(test::pumpUntil([&] { return progress.getText() == "Imported 1 file."; })) << progress.getText();
    EXPECT_TRUE(progress.isVisible());
    saveSnapshot(sampleEditor, "editor-after-a-drop");
}

TEST_F(SampleEditor, AZoomedMarkerStaysUnderThePointerOnACrossingAndADoubleClickRestoresTheView)
{
    dropTone("tone.wav", 440.0);
    // Dragging down zooms in, here at the left edge, until less than 0.3 of the sample is in view.
    mouse.drag(view, juce::Point(0, 50), {0, 150});
    ASSERT_LT(view.getAxis().window.getLength(), 0.3);

    mouse.drag(view, juce::Point(2, 5), {198, 0});
    // Pressed 2 pixels beside the marker and dragged by 198, it ends close to the pointer at 200.
    // The tone crosses zero 880 times a second, so the snap to a crossing shifts it little.
    EXPECT_NEAR(xOf(Param::samplerStart), 201.0f, 1.5f);
    const auto& sample = *view.getSample();
    // A search that starts on a crossing returns that very place, so equality shows that the
    // marker sits on one.
    EXPECT_EQ(zor::firstCrossingFrom(sample, value(Param::samplerStart))->position, value(Param::samplerStart));

    sampleEditor.refreshSampleView();
    EXPECT_LT(view.getAxis().window.getLength(), 0.3) << "a refresh keeps the zoom";
    mouse.doubleClick(view, juce::Point(300, 50));
    EXPECT_EQ(view.getAxis().window.getLength(), 1.0);
}

TEST_F(SampleEditor, WithoutCrossingsNothingSnaps)
{
    juce::AudioBuffer<float> silence(1, 4800);
    silence.clear();
    drop(test::writeWav(test::scratchFile("silence.wav"), silence));

    mouse.drag(view, juce::Point(2, 5), {93, 0});
    // The pointer ends at 2 + 93 = 95 of 380 pixels, a quarter. With no crossing to pull the
    // marker, the value is exact.
    EXPECT_FLOAT_EQ(value(Param::samplerStart), 0.25f);
}

TEST_F(SampleEditor, TheLoopKeepsItsLengthHoweverFastAndFarItsBarIsDragged)
{
    dropTone();
    instrument.set(Param::samplerEnd, 0.9f);
    mouse.click(button(Param::samplerLoopOn));
    instrument.set(Param::samplerLoopStart, 0.1f);
    instrument.set(Param::samplerLoopEnd, 0.3f);

    // Of the 380 pixels, 76 are 0.2, the middle of the loop from 0.1 to 0.3.
    mouse.press(view, juce::Point(76, 15));
    // The moves add up. 190 pixels are half the view, so the start goes from 0.1 to 0.6; 500 more
    // push the loop's end against the sampler's end at 0.9, which leaves 0.7; the way back stops
    // at 0. The length of 0.2 holds throughout.
    for (const auto& [distance, expectedStart] : {std::pair{190, 0.6f}, {500, 0.7f}, {-1000, 0.0f}})
    {
        mouse.moveBy(distance, 0);
        EXPECT_NEAR(value(Param::samplerLoopStart), expectedStart, 1.0e-4f);
        EXPECT_NEAR(value(Param::samplerLoopEnd), expectedStart + 0.2f, 1.0e-4f);
    }
    mouse.release();
}

TEST_F(SampleEditor, TheFadeOutIsDrawnWhereItIsHeard)
{
    juce::AudioBuffer<float> silence(1, 4800);
    silence.clear();
    drop(test::writeWav(test::scratchFile("silence.wav"), silence));
    instrument.set(Param::samplerEnd, 0.5f);
    // The fade takes half of the played part, which ends at 0.5, so it begins at 0.25. Silence
    // keeps the waveform away from the top edge.
    instrument.set(Param::samplerFadeOut, 0.5f);

    // The envelope leaves the top edge at a quarter of the sample, which is 95 pixels.
    EXPECT_GT(colourAt(view, 90, 0).getBlue(), 200);
    EXPECT_LT(colourAt(view, 110, 0).getBlue(), 60);
}

/** Silence, followed by guard frames at full level that no drawing may read. Under AddressSanitizer, a read of them
    is reported where it happens. */
struct GuardedSilence
{
    static constexpr int kFrames = 4800;

    // The member is initialised before this body runs, so the frames are filled and handed over
    // before their guard is closed to reads.
    GuardedSilence()
    {
        for (int channel = 0; channel < 2; ++channel)
            ASAN_POISON_MEMORY_REGION(guardOf(channel), sizeof(float) * ZOR_Sample::kGuardFrames);
    }

    // Runs before the member is released, so the allocator, or a view still holding the sample,
    // finds the memory open again.
    ~GuardedSilence()
    {
        for (int channel = 0; channel < 2; ++channel)
            ASAN_UNPOISON_MEMORY_REGION(guardOf(channel), sizeof(float) * ZOR_Sample::kGuardFrames);
    }

    static juce::AudioBuffer<float> framesWithLoudGuard()
    {
        juce::AudioBuffer<float> frames(2, kFrames + ZOR_Sample::kGuardFrames);
        frames.clear();
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill(frames.getWritePointer(channel, kFrames), 1.0f, ZOR_Sample::kGuardFrames);
        return frames;
    }

    const float* guardOf(int channel) const { return sample->getChannel(channel).data() + kFrames; }

    const std::shared_ptr<ZOR_Sample> sample = std::make_shared<ZOR_Sample>(framesWithLoudGuard(), 48000.0);
};

TEST_F(SampleEditor, TheWaveformReadsNothingPastTheEndOfTheSample)
{
    const GuardedSilence silence;
    view.showSample(silence.sample);

    // A drawing that runs over the end would show in the last column. Each channel has a lane of
    // half the height, and 2 pixels below its top is far from the middle line of silence but
    // within reach of a full-level frame. This check works without the sanitizer too.
    const int lastColumn = view.getWidth() - 1;
    for (const int laneTop : {0, view.getHeight() / 2})
        EXPECT_NE(colourAt(view, lastColumn, laneTop + 2), kColourSamplerOrange) << "a guard frame is drawn";
}

TEST_F(SampleEditor, StretchReplacesTheLoopAndItsSplitMovesByWholeCycles)
{
    dropTone();
    mouse.click(button(Param::samplerLoopOn));
    instrument.set(Param::samplerStretchLength, 0.0f);
    mouse.click(button(Param::samplerStretchOn));
    // Loop and stretch exclude each other, and the one switched on last wins; the end of the test
    // goes the other way round.
    EXPECT_EQ(value(Param::samplerLoopOn), 0.0f);
    EXPECT_EQ(parameter(Param::samplerStretchLength).getValueText().value, "Orig");
    EXPECT_TRUE(test::findChild(sampleEditor, getParameterInfo(Param::samplerStretchLength).longName).isShowing());
    EXPECT_FALSE(test::findChild(sampleEditor, getParameterInfo(Param::samplerStart).longName).isShowing());

    // Twice as long: a cycle of the onset is then half as wide as before.
    instrument.set(Param::samplerStretchLength, 4.0f / 7.0f);
    const auto axis = view.getAxis();
    const int splitX = juce::roundToInt(axis.timeToX(axis.splitSeconds));
    // 10.2 cycles of 55 Hz are 0.185 s of the unstretched onset. The split settles on 10 whole
    // ones, 0.182 s.
    mouse.drag(view, juce::Point(splitX, 40), {juce::roundToInt(axis.unstretchedToX(10.2 / 55.0)), 0});
    EXPECT_EQ(parameter(Param::samplerStretchSplit).getValueText().value, "+10");
    EXPECT_NEAR(view.getAxis().splitSeconds - axis.splitSeconds, 10.0 / 55.0, 1.0e-3);

    mouse.doubleClick(view, juce::Point(juce::roundToInt(view.getAxis().timeToX(view.getAxis().splitSeconds)), 40));
    EXPECT_EQ(parameter(Param::samplerStretchSplit).getValueText().value, "auto");

    mouse.click(button(Param::samplerLoopOn));
    EXPECT_EQ(value(Param::samplerStretchOn), 0.0f);
}

/** Each item as "submenu/item". */
void listItems(const juce::PopupMenu& menu, const std::string& path,
               std::map<std::string, std::function<void()>>& items)
{
    for (juce::PopupMenu::MenuItemIterator each(menu); each.next();)
    {
        const auto& item = each.getItem();
        // A nested menu passes on just its own name, and a later item with the same path replaces
        // an earlier one. The map sorts its keys, so the order of the menu is lost.
        if (item.subMenu != nullptr)
            listItems(*item.subMenu, item.text.toStdString() + "/", items);
        else if (!item.isSeparator)
            items[path + item.text.toStdString()] = item.action;
    }
}

TEST_F(SampleEditor, TheClassicMenuListsTagsFavouritesAndRecentsAndKeepsToItsSamples)
{
    const auto a = dropTone("a.wav"), b = dropTone("b.wav"), gone = dropTone("gone.wav");
    ASSERT_TRUE(ZOR_PersistentStore::getInstance()->setFavourite(b, true).wasOk());
    fileOf(gone).deleteFile();
    sampleEditor.loadSampleByUuid(b);
    sampleEditor.loadSampleByUuid(a);

    std::map<std::string, std::function<void()>> items;
    // The actions are copied out of the temporary menu, so they can be run after it is gone.
    listItems(box.buildPopMenu(), "", items);
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item.first);
    EXPECT_EQ(names, (std::vector<std::string>{"Clear current sample", "Favorites/b.wav", "Import samples",
                                               "Imported/a.wav", "Imported/b.wav", "Imported/gone.wav - missing!",
                                               "Recent samples/1.  a.wav", "Recent samples/2.  b.wav"}));

    // The library and the recents change under the open menu.
    sampleEditor.loadSampleByUuid(b);
    ASSERT_TRUE(library.deleteSample(library.findSampleByUuid(gone), false).wasOk());
    // The entry was built while a headed the recents. It must still load a, though b has been
    // loaded since.
    items["Recent samples/1.  a.wav"]();
    EXPECT_EQ(loadedUuid(), a);

    box.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    EXPECT_EQ(loadedUuid(), b);
    EXPECT_TRUE(engine.isPreviewPlaying());

    items["Clear current sample"]();
    EXPECT_FALSE(engine.hasSample());
    EXPECT_EQ(box.getText(), "(No Sample Loaded)");
}

TEST_F(SampleEditor, TheClassicMenusStarIsStoredOrGoesBackAndSaysWhy)
{
    const auto uuid = dropTone("a.wav");
    juce::PopupMenu menu; // which holds the item
    const auto starOfTheMenuItem = [&]() -> juce::Button&
    {
        // Rebuilding replaces the menu that owns the items, so a star found earlier must not be
        // used after the next call.
        menu = box.buildPopMenu();
        for (juce::PopupMenu::MenuItemIterator each(menu, true); each.next();)
            if (auto* item = each.getItem().customComponent.get(); item != nullptr && item->getName() == "a.wav")
            {
                item->setSize(200, 24);
                return test::findChild<juce::Button>(*item, "Favorite");
            }
        throw std::runtime_error("the sample is not in the menu");
    };
    const auto isStored = [&] { return ZOR_PersistentStore::getInstance()->getFavouriteUuids().contains(uuid); };

    auto& star = starOfTheMenuItem();
    star.triggerClick();
    test::pumpMessages();
    EXPECT_TRUE(star.getToggleState());
    EXPECT_TRUE(isStored());

    // The next getInstance() opens the store anew, this time while its folder is read-only.
    ZOR_PersistentStore::deleteInstance();
    {
        const test::ReadOnlyFolder readOnly(ZOR_FileManager::getInstance()->dataFolder);
        auto& starAgain = starOfTheMenuItem();
        starAgain.triggerClick();
        const auto notice = takeNotice();
        EXPECT_TRUE(notice.endsWith("The favourite could not be saved. Permission denied.")) << notice;
        EXPECT_TRUE(starAgain.getToggleState()) << "the star shows what is stored";
    }
    // Opened once more with the folder writable again, so the answer comes from the file and not
    // from memory.
    ZOR_PersistentStore::deleteInstance();
    EXPECT_TRUE(isStored());
}

TEST_F(SampleEditor, ACancelledImportShowsWhatIsLoaded)
{
    test::pumpMessages(); // what the start has posted refreshes the view too
    sampleEditor.clearCurrentSample();
    sampleEditor.importSamplesWithChooser();
    // The chooser opens asynchronously, so there is nothing to cancel until a modal component
    // appears.
    ASSERT_TRUE(test::pumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    test::pumpMessages();
    EXPECT_EQ(box.getText(), " (no sample loaded) ");
}

TEST_F(SampleEditor, ARecentSampleComesBackAtItsNoteThenAndKeepsItsPlaceInTheList)
{
    const auto a = dropTone("a.wav"), b = dropTone("b.wav");
    sampleEditor.loadSampleByUuid(b);
    sampleEditor.loadSampleByUuid(a);
    // Changed after b was loaded at note 33, that of 55 Hz. The recents remember the earlier note,
    // so 40 must not appear below.
    ASSERT_TRUE(library.changeSample(b, [](auto& row) { row.midiNote = "40"; }).wasOk());

    std::map<std::string, std::function<void()>> items;
    listItems(box.buildPopMenu(), "", items);
    items["Recent samples/2.  b.wav"]();
    EXPECT_EQ(loadedUuid(), b);
    EXPECT_EQ(engine.getCurrentSample()->getRootNote(), 33);
    EXPECT_EQ(ZOR_PersistentStore::getInstance()->getRecentSamples().front().uuid, a);
}

TEST_F(SampleEditor, ForgettingRemovesTheRowAloneAndAnUnknownSampleOffersNoButtons)
{
    const auto uuid = dropTone();
    const auto file = fileOf(uuid);
    file.moveFileTo(test::scratchFile("away.wav"));
    sampleEditor.loadSampleByUuid(uuid);
    ASSERT_TRUE(view.forgetButton.isVisible());
    saveSnapshot(sampleEditor, "sample-missing", 2.0f);

    // Put back, to show that forgetting removes the row and spares a file that does exist.
    test::scratchFile("away.wav").moveFileTo(file);
    mouse.click(view.forgetButton);
    EXPECT_EQ(engine.getSampleManager().getSamples()->size(), 0);
    EXPECT_TRUE(file.exists());

    engine.selectSampleByUuid("unknown", ZOR_LevelManagerInterface::kStoredRootNote, false);
    sampleEditor.refreshSampleView();
    EXPECT_FALSE(view.forgetButton.isVisible() || view.relocateButton.isVisible());
}

TEST_F(SampleEditor, AMissingSampleLeavesTheSamplerAndTheFactoryButtonAsTheyWere)
{
    const auto kept = dropTone("kept.wav");
    const auto gone = dropTone("gone.wav");
    fileOf(gone).deleteFile();
    // Found by its position while a sample is loaded and the button is visible. The climb ends at
    // the editor's direct child, whose visibility is compared below.
    auto* saveToFactory = sampleEditor.getComponentAt(198, 20);
    while (saveToFactory->getParentComponent() != &sampleEditor)
        saveToFactory = saveToFactory->getParentComponent();

    for (const bool hasSample : {true, false})
    {
        hasSample ? sampleEditor.loadSampleByUuid(kept) : sampleEditor.clearCurrentSample();
        sampleEditor.loadSampleByUuid(gone);
        EXPECT_TRUE(view.relocateButton.isVisible());
        EXPECT_EQ(loadedUuid(), hasSample ? kept : "");
        EXPECT_EQ(saveToFactory->isVisible(), hasSample);
    }
}

TEST_F(SampleEditor, ARelocatedSamplePlaysFromAFreeNameInItsOwnFolder)
{
    const auto other = dropTone("kick.wav", 110.0);
    // Without copying, the row points at the scratch file itself, so deleting that file makes the
    // sample missing.
    library.copyImported = false;
    const auto linked = dropTone("linked.wav");
    // Used as a folder name, this tag would lead out of the Imported folder; the relocated file
    // must still end up inside.
    library.changeSample(linked, [](auto& row) { row.primaryTag = "../.."; });
    test::scratchFile("linked.wav").deleteFile();

    const auto imported = ZOR_FileManager::getInstance()->getImportedFolder();
    const auto replacement = test::writeWav(test::scratchFile("elsewhere/kick.wav"), test::makeSine(70.0, 1.0));
    EXPECT_TRUE(library.relocateSample(linked, test::scratchFile("no such file")).failed());
    ASSERT_TRUE(library.relocateSample(linked, replacement).wasOk());

    EXPECT_TRUE(fileOf(linked).isAChildOf(imported));
    // Both files came in as kick.wav, so pitch tells them apart. Had the replacement overwritten
    // the other, both would give 70 Hz.
    for (const auto& [uuid, hertz] : {std::pair{linked, 70.0}, {other, 110.0}})
    {
        sampleEditor.loadSampleByUuid(uuid);
        EXPECT_NEAR(test::frequencyOf(view.getSample()->getChannel(0)), hertz, 0.5);
    }
}

TEST(PositionSmoother, MovesEvenlyBetweenCoarseReportsAndJumpsWithTheLoop)
{
    zor::PositionSmoother smoother;
    // Integer division holds each report for 48 ms: at 100 ms it is still the one of 96 ms,
    // 0.0292.
    const auto reportAt = [](int ms) { return 0.01 + 0.0002 * (ms / 48 * 48); };

    double last = 0.0;
    for (int ms = 0; ms < 2000; ms += 16)
    {
        const double shown = smoother.next(reportAt(ms), ms);
        // Each frame should advance by about 0.0032, where the raw reports stand still twice and
        // then jump by 0.0096. The first second is left for the smoother to settle.
        if (ms > 1000)
            EXPECT_NEAR(shown - last, 0.0002 * 16, 0.0003);
        last = shown;
    }
    // The last report was near 0.4, so this is the loop jumping back, which must not be smoothed
    // into a slide.
    EXPECT_NEAR(smoother.next(0.1, 2000), 0.1, 0.005);
    EXPECT_EQ(smoother.next(0.0, 2016), 0.0);
}
} // namespace
