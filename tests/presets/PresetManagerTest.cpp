/*
 * Drives the preset manager through real preset files and checks what it lists, loads, saves,
 * renames and deletes. The fixture writes three files before the instrument starts, so that the
 * list begins as row 0 Subs/C, row 1 Kicks/b and row 2 Subs/b, and the tests address presets by
 * these row numbers. Files changed behind the manager's back are seen after scanPresets().
 */
#include "presets/PresetFiles.h"
#include "support/Instrument.h"
#include "support/Presets.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>
#include <juce_cryptography/juce_cryptography.h>

namespace
{
using testing::ElementsAre;

class PresetManager : public testing::Test
{
protected:
    std::vector<std::string> listed() const { return test::listedPresets(presets); }
    juce::String currentName() const { return presets.getCurrentPreset().name; }

    /** No audio runs in these tests, so a request is served at once. */
    void finishSwitch()
    {
        ASSERT_TRUE(test::pumpUntil([&] { return !presets.getSwitch().isBusy(); }));
    }

    // These files have to be declared ahead of synth: members are built in this order, and the
    // list and the first preset are taken when the instrument is constructed.
    const juce::File lowerB = test::writePreset("Subs", "b", test::parameterXml(Param::filterCutoff, "0.25"));
    const juce::File upperC = test::writePreset("Subs", "C", test::parameterXml(Param::filterCutoff, "0.5"));
    const juce::File otherB = test::writePreset("Kicks", "b");

    test::Instrument synth;
    ZOR_PresetManager& presets = synth.processor->getPresetManager();
};

TEST_F(PresetManager, ListsByFileNameThenBankAndStartsWithTheFirst)
{
    EXPECT_EQ(currentName(), "C");
    EXPECT_EQ(synth.parameter(Param::filterCutoff).getValue(), 0.5f);

    // The bank shown is the folder that holds the file, here Inner. Capitals sort before small
    // letters, so C stays ahead of a and b.
    test::writeBlock(zor::bankFolder("Subs").getChildFile("Inner/a.tesm"),
                     "<tesmo_preset><info name='a'/></tesmo_preset>");
    // An empty file, a root without an info element and a link from Subs back to itself add no
    // rows.
    zor::presetFile("empty", "Subs").create();
    zor::presetFile("text", "Subs").replaceWithText("<tesmo_preset/>");
    zor::bankFolder("Subs").createSymbolicLink(zor::bankFolder("Subs").getChildFile("loop"), true);
    presets.scanPresets();
    EXPECT_THAT(listed(), ElementsAre("Subs/C", "Inner/a", "Kicks/b", "Subs/b"));
}

TEST_F(PresetManager, FiltersByAnyOfTheSelectedTags)
{
    ASSERT_TRUE(presets.savePresetFavourite(2, true));
    presets.scanPresets();

    presets.setTagSelected("Favorites", true);
    EXPECT_THAT(listed(), ElementsAre("Subs/b"));
    EXPECT_EQ(presets.getCurrentPresetIndex(), -1);

    presets.setTagSelected("Kicks", true);
    // Tags match by exact case: if "subs" counted as Subs, Subs/C would be listed too.
    presets.setTagSelected("subs", true);
    EXPECT_THAT(listed(), ElementsAre("Kicks/b", "Subs/b"));

    ASSERT_TRUE(presets.savePresetFavourite(1, false));
    EXPECT_THAT(listed(), ElementsAre("Kicks/b", "Subs/b")) << "a row stays until the next refilter";
    presets.scanPresets();
    EXPECT_THAT(listed(), ElementsAre("Kicks/b"));
}

TEST_F(PresetManager, AFavouriteGoesIntoTheRecordsOwnFileWhateverNameItHolds)
{
    // Made into a path, this name would lead from Subs to Kicks/b, which is row 1.
    test::writeBlock(upperC, "<tesmo_preset><info name='../Kicks/b'/></tesmo_preset>");
    presets.scanPresets();
    ASSERT_TRUE(presets.savePresetFavourite(0, true));
    presets.scanPresets();

    EXPECT_TRUE(presets.getFilteredPreset(0)->favorited);
    EXPECT_FALSE(presets.getFilteredPreset(1)->favorited);
}

TEST_F(PresetManager, StepsRoundTheListEvenThroughCopiesThatShareAUuid)
{
    // The copy sorts in as row 0, Kicks/C, and pushes the current Subs/C to row 1. A search by
    // uuid alone could find row 0 and step from the wrong place.
    ASSERT_TRUE(upperC.copyFileTo(zor::presetFile("C", "Kicks")));
    presets.scanPresets();
    ASSERT_EQ(presets.getCurrentPresetIndex(), 1);

    for (const int row : {2, 3, 0, 1})
    {
        presets.requestNextPreset();
        finishSwitch();
        EXPECT_EQ(presets.getCurrentPresetIndex(), row);
    }
    for (const int row : {0, 3})
    {
        presets.requestPreviousPreset();
        finishSwitch();
        EXPECT_EQ(presets.getCurrentPresetIndex(), row);
    }

    synth.set(Param::filterCutoff, 0.9f);
    // Row 3 is already current and row 4 lies past the end of the four rows; a load would replace
    // the 0.9.
    presets.requestPreset(3);
    presets.requestPreset(4);
    finishSwitch();
    EXPECT_EQ(synth.parameter(Param::filterCutoff).getValue(), 0.9f) << "neither row asks for a load";
}

TEST_F(PresetManager, SavingReplacesThePresetOfThatNameAndMakesItCurrent)
{
    synth.set(Param::filterCutoff, 0.75f);
    ASSERT_TRUE(presets.savePreset("b", "Subs"));
    EXPECT_EQ(presets.getCurrentPresetIndex(), 2);

    ASSERT_TRUE(presets.savePreset("~new", {}));
    EXPECT_THAT(listed(), ElementsAre("Subs/C", "Kicks/b", "Subs/b", "My Subs/~new"));

    // The default is loaded in between so that the 0.75 has to be read from the file.
    presets.loadDefaultPreset();
    ASSERT_TRUE(presets.loadPresetFromFile(lowerB));
    EXPECT_EQ(synth.parameter(Param::filterCutoff).getValue(), 0.75f);
}

TEST_F(PresetManager, RenamingMovesTheFileAndFollowsTheCurrentPreset)
{
    ASSERT_TRUE(presets.renamePreset(0, "d"));
    EXPECT_THAT(listed(), ElementsAre("Kicks/b", "Subs/b", "Subs/d"));
    EXPECT_TRUE(zor::presetFile("d", "Subs").existsAsFile());
    EXPECT_EQ(currentName(), "d");

    ASSERT_TRUE(presets.renamePreset(0, "a"));
    EXPECT_EQ(currentName(), "d");
}

TEST_F(PresetManager, WhatIsRefusedOrFailsChangesNothing)
{
    // Maps each file under the presets folder to a hash of its content, so a file that is added,
    // moved, lost or rewritten shows as a difference.
    const auto snapshot = [&]
    {
        std::map<juce::String, juce::String> files;
        for (const auto& file : lowerB.getSiblingFile("..").findChildFiles(juce::File::findFiles, true))
            files[file.getFullPathName()] = juce::MD5(file).toHexString();
        return std::tuple(files, listed(), presets.getCurrentPreset().uuid, presets.getFilteredPreset(0)->favorited);
    };
    const auto before = snapshot();

    for (const auto* name : {"", "v1.2", "../x", "a\\b"})
    {
        EXPECT_FALSE(presets.savePreset(name, "Subs")) << name;
        EXPECT_FALSE(presets.renamePreset(0, name)) << name;
    }
    // Row 0 is Subs/C, and Subs already has a b that the move would overwrite.
    EXPECT_FALSE(presets.renamePreset(0, "b"));
    EXPECT_FALSE(presets.deletePreset(3));
    {
        const test::FullDisk fullDisk(20);
        // A failed save over b has to leave the old b whole, which the hashes below check.
        EXPECT_FALSE(presets.savePreset("b", "Subs"));
        EXPECT_FALSE(presets.renamePreset(0, "d"));
        EXPECT_FALSE(presets.savePresetFavourite(0, true));
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PresetManager, DeletingTheCurrentPresetLoadsTheFirstThatIsLeft)
{
    // This unsaved change would be lost if deleting a preset that is not current caused a load.
    synth.set(Param::filterCutoff, 0.9f);
    ASSERT_TRUE(presets.deletePreset(1));
    EXPECT_EQ(synth.parameter(Param::filterCutoff).getValue(), 0.9f);

    ASSERT_TRUE(presets.deletePreset(0));
    EXPECT_EQ(presets.getCurrentPreset().file, lowerB);

    ASSERT_TRUE(presets.deletePreset(0));
    EXPECT_EQ(currentName(), "Default");
    EXPECT_TRUE(listed().empty());
}

TEST_F(PresetManager, ABankIsAFolderDirectlyInThePresetsFolder)
{
    const auto root = zor::bankFolder("Subs").getParentDirectory();
    root.getChildFile("taken").create();
    for (const auto* name : {"", ".", "..", "a/b", "a\\b", "/tmp", "taken"})
        EXPECT_FALSE(zor::createBank(name)) << name;

    EXPECT_TRUE(zor::createBank("~ $HOME"));
    EXPECT_TRUE(zor::createBank("Subs"));
    // Subs and Kicks come from the fixture, and the third is ~ $HOME; asking for Subs again
    // succeeds without adding one.
    EXPECT_EQ(root.getNumberOfChildFiles(juce::File::findDirectories), 3);
}
} // namespace
