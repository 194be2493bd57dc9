/*
 * Takes banks through export and import with a whole instrument, and judges the outcome by the
 * files on disk, the rows of the sample library and the rendered audio. Packs come either from the
 * exporter or from the external zip tool, which packs the fixture's `source` folder into `pack`;
 * the bytes may then be patched into archives that the tool would not make. exportPackFile and
 * importPackFile return their outcome directly, while startExport and startImport work in the
 * background and need messages pumped until takeOutcome yields one. Tests that fork delete the
 * database singleton first.
 */
#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "platform/ImageDecoding.h"
#include "platform/SafeWrite.h"
#include "platform/ScratchFolder.h"
#include "presets/BinaryXml.h"
#include "presets/PresetFiles.h"
#include "presets/packs/Archive.h"
#include "presets/packs/BankExportManager.h"
#include "presets/packs/Manifest.h"
#include "support/Images.h"
#include "support/Instrument.h"
#include "support/Presets.h"
#include "support/Process.h"
#include "support/Sandbox.h"
#include "support/Tripwire.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

namespace
{
using testing::ElementsAre;

juce::File writeText(const juce::File& file, const juce::String& text)
{
    // create() also makes the missing parent folders, without which the text could not be written.
    file.create();
    file.replaceWithText(text);
    return file;
}

ZOR_FileManager& files()
{
    return *ZOR_FileManager::getInstance();
}

// The instrument sits in an optional so that a test can end it and start another midway. The
// accessors go through it on every call, so a reference they gave must not be kept across
// restart() or moveToAnotherComputer().
class Packs : public testing::Test
{
protected:
    ZOR_PresetManager& presets() { return synth->processor->getPresetManager(); }
    ZOR_BankExportManager& packs() { return synth->processor->getBankExportManager(); }
    ZOR_SampleManager& library() { return synth->processor->getSampleManager(); }
    PackResult importPack() { return packs().importPackFile(pack).result; }

    // The home folder and the singletons stay, so the new instrument starts on the files and the
    // library that the old one left.
    void restart()
    {
        synth.reset();
        synth.emplace();
    }

    // The instrument goes before the singletons that it works with, and these go before the home
    // changes, so that the next getInstance() builds them on the new home.
    void moveToAnotherComputer()
    {
        synth.reset();
        ZOR_PersistentStore::deleteInstance();
        ZOR_FileManager::deleteInstance();
        test::useHome(test::scratchFile("other home"));
        synth.emplace();
    }

    /** A sound of its own for each frequency, from a linked sample that is always called "bass.wav". */
    void makeSound(int hertz)
    {
        // A folder for each frequency lets both files be called "bass.wav", so an export that
        // holds the two has to settle a clash of names.
        const auto file = test::scratchFile(juce::String(hertz) + "/bass.wav");
        library().copyImported = false;
        const auto added =
            synth->engine().addSampleFiles({test::writeWav(file, test::makeSine(hertz, 0.5)).getFullPathName()}, true);
        ASSERT_TRUE(synth->engine().setSample(added.front(), false));
        // 55 gives the note 7 and 110 gives the note 2, so the root note is one more thing that
        // has to come back with the sound.
        synth->engine().setRootNote(hertz % 12, 2);
        synth->set(Param::mixerSamplerLevel, 0.78f);
        synth->set(Param::mixerSynthLevel, 0.3f);
        synth->set(Param::samplerKeyFollow, 1.0f);
        synth->set(Param::samplerStart, 0.1f);
    }

    /** One note of the present sound, played by a new instrument after `load` has set it up. */
    std::vector<float> hear(const std::function<void()>& load)
    {
        // A new instrument with the default preset gives each take the same starting point.
        // Without it the takes could not be compared value for value, since something of the sound
        // before might remain.
        restart();
        presets().loadDefaultPreset();
        load();
        synth->processor->prepareToPlay(synth->sampleRate, synth->blockSize);
        synth->noteOn(40, 600);
        const auto audio = synth->render(0.3);
        // Channel 0 alone is compared. It is copied out because the buffer ends with this call.
        return {audio.getReadPointer(0), audio.getReadPointer(0) + audio.getNumSamples()};
    }

    std::vector<float> hearPreset(const juce::String& name)
    {
        return hear([&] { EXPECT_TRUE(presets().loadPresetFromFile(zor::presetFile(name, "Deep"))); });
    }

    /** Packs whatever lies in `source` with Info-ZIP, after writing the manifest there. */
    void zipWith(const std::optional<zor::Manifest>& manifest, const juce::String& options = "-r")
    {
        // Without a manifest, one that already lies in `source` stays there and is packed. A test
        // that wants none in the archive has to delete it first.
        if (manifest)
            test::writeBlock(source.getChildFile(zor::kManifestName), manifest->toXml()->toString());
        // The zip tool adds to an archive that exists, so entries of the pack before would
        // otherwise remain.
        pack.deleteFile();
        // Running in `source` and packing "." makes the entry names relative to that folder.
        test::outputOf({"env", "-C", source.getFullPathName(), "zip", "-q", options, pack.getFullPathName(), "."});
    }

    /** Changes every `from` in the archive's bytes, its names among them, into `to` of the same length. */
    void patchPack(const std::string& from, const std::string& to)
    {
        juce::MemoryBlock block;
        pack.loadFileAsData(block);
        std::string bytes(block.begin(), block.end());
        // An archive holds an entry's name both beside its data and in the directory at the end,
        // so every match is changed. Offsets and sizes stay right only because the length does.
        // The checksums are not renewed, so changed content no longer agrees with its own.
        for (auto at = bytes.find(from); at != bytes.npos; at = bytes.find(from, at + 1))
            bytes.replace(at, from.size(), to);
        pack.replaceWithData(bytes.data(), bytes.size());
    }

    static ZOR_SampleDescriptor sample(const juce::String& uuid, const juce::String& path)
    {
        return {.local_path = path, .uuid = uuid, .primaryTag = "Deep", .source = zor::kSoundDesignerSource};
    }

    juce::String audioOf(const juce::String& uuid)
    {
        const auto row = library().findSampleByUuid(uuid);
        // Comparing the uuid tells two cases apart: a sample that the library does not know gives
        // "no row", and a known one whose file is missing gives an empty text.
        return row.uuid == uuid ? ZOR_SampleManager::getSampleFile(row).loadFileAsString() : "no row";
    }

    // Both paths are worked out once, at the start, so they still lead to the same places after
    // moveToAnotherComputer() has changed the home.
    const juce::File source = test::scratchFile("source");
    const juce::File pack = test::scratchFile("Deep.qvopack");
    std::optional<test::Instrument> synth{std::in_place};
};

TEST_F(Packs, APresetAStateBlockAndAPackEachGiveBackTheSameAudio)
{
    juce::MemoryBlock state;
    const auto low = hear(
        [&]
        {
            makeSound(55);
            ASSERT_TRUE(presets().savePreset("Low", "Deep"));
            // This preset uses the same sample as "Low", and is the last one saved when the state
            // is taken. That is why the state block must bring back its name further down.
            ASSERT_TRUE(presets().savePreset("Low again", "Deep"));
            synth->processor->getStateInformation(state);
        });
    const auto high = hear(
        [&]
        {
            makeSound(110);
            ASSERT_TRUE(presets().savePreset("High", "Deep"));
        });
    ASSERT_FALSE(low == high) << "only the samples tell the two apart";

    EXPECT_TRUE(hearPreset("Low") == low);
    EXPECT_TRUE(hear([&] { synth->processor->setStateInformation(state.getData(), (int)state.getSize()); }) == low);
    EXPECT_EQ(presets().getCurrentPreset().name, "Low again");

    test::writePng(zor::bankImageFile("Deep"), 80, 80);
    // The archive is flat, so this file and the cover compete for one name. The width of 80 found
    // after the import shows that the cover won it and not this 8 pixel image.
    test::writePng(zor::bankFolder("Deep").getChildFile("Art/bank.png"), 8, 8);
    ASSERT_EQ(packs().exportPackFile("Deep", pack).result, PackResult::exported);
    EXPECT_TRUE(test::outputOf({"unzip", "-tq", pack.getFullPathName()}).startsWith("No errors"));
    // Three presets need two audio entries, since "Low" and "Low again" share a sample. The second
    // file of each clashing name gets a number, and the manifest comes last.
    EXPECT_EQ(test::outputOf({"unzip", "-Z1", pack.getFullPathName()}),
              "bank (2).png\nbass.wav\nHigh.tesm\nbass (2).wav\nLow again.tesm\nLow.tesm\nbank.png\nquarvo-pack.xml");

    // The library and the banks of the new home start empty, so the presets, rows and cover found
    // from here on came out of the pack.
    moveToAnotherComputer();
    const auto outcome = packs().importPackFile(pack);
    EXPECT_EQ(zor::messagesFor(outcome).at(0).title, " \"Deep\" Pack Imported!");
    EXPECT_THAT(test::listedPresets(presets()), ElementsAre("Deep/High", "Deep/Low again", "Deep/Low"));
    EXPECT_EQ(library().getSamples()->size(), 2);
    EXPECT_TRUE(synth->engine().getTagNames().contains("Deep"));
    EXPECT_EQ(zor::decodeImage(zor::bankImageFile("Deep")).getWidth(), 80);
    EXPECT_TRUE(hearPreset("Low") == low);
    EXPECT_TRUE(hearPreset("High") == high);
}

TEST_F(Packs, TheManifestFilesAUsersSampleUnderThePackAndLeavesAFactorySampleInPlace)
{
    // One round for a factory sample and one for the user's own. The uuid serves as the content of
    // the audio file and as the name of the preset that uses it.
    for (const auto& [uuid, path, origin] :
         {std::tuple("f", "/808/Boom.wav", "factory"), {"u", "/Imported/K.wav", "user"}})
    {
        writeText(files().resolveStoredPath(path), uuid);
        ASSERT_TRUE(ZOR_PersistentStore::getInstance()->insertSampleRow({.name = "N",
                                                                         .local_path = path,
                                                                         .uuid = uuid,
                                                                         .detectedPitch = 55.5,
                                                                         .primaryTag = "808",
                                                                         .source = origin}));
        test::writePreset("Deep", uuid, "<sample uuid='" + juce::String(uuid) + "'/>");
    }
    // No row has this uuid. The export must still succeed, and the manifest checked below lists
    // just the two samples that are known.
    test::writePreset("Deep", "without audio", "<sample uuid='unknown'/>");
    ASSERT_EQ(packs().exportPackFile("Deep", pack).result, PackResult::exported);

    test::outputOf({"unzip", "-q", pack.getFullPathName(), "-d", source.getFullPathName()});
    const auto manifest = zor::readXmlFromBinary(source.getChildFile("quarvo-pack.xml"));
    // The manifest is flattened into one line of name=value pairs, so a field that is missing,
    // added or out of order fails the comparison too.
    juce::String text = manifest->getTagName() + " " + manifest->getStringAttribute("name");
    for (const auto* element : manifest->getChildWithTagNameIterator("sample"))
        for (const auto* value : element->getChildWithTagNameIterator("VALUE"))
            text << " " << value->getStringAttribute("name") << "=" << value->getStringAttribute("val");

    // The factory sample keeps its path, tag and source. The user's moves from /Imported/K.wav to
    // /Deep/K.wav, its tag from 808 to Deep and its source from user to SoundDesigner, so that on
    // another computer it belongs to the pack.
    EXPECT_EQ(text, "quarvo_pack Deep"
                    " name=N local_path=/808/Boom.wav hash= uuid=f midiNote= tags= type= detectedPitch=55.5"
                    " primaryTag=808 itemId=0 source=factory original_path="
                    " name=N local_path=/Deep/K.wav hash= uuid=u midiNote= tags= type= detectedPitch=55.5"
                    " primaryTag=Deep itemId=0 source=SoundDesigner original_path=");
}

TEST_F(Packs, AFailedExportLeavesTheOldPackAndOtherScratchFolders)
{
    const auto temp = files().dataFolder.getChildFile("Temp");
    writeText(pack, "old");
    writeText(zor::bankFolder("Deep").getChildFile("notes.txt"), "no preset");

    // This makes a plain file where the folder "Temp" belongs, so the export can't create a
    // scratch folder in it.
    temp.create();
    EXPECT_EQ(packs().exportPackFile("Deep", pack).result, PackResult::noTempFolder);
    temp.deleteFile();

    // Stands for the work of another running instance, which the clearing up after a failed export
    // must not touch.
    const auto foreign = writeText(temp.getChildFile("other instance/file"), "busy");
    EXPECT_EQ(packs().exportPackFile("Deep", pack).result, PackResult::noPresets);

    test::writePreset("Deep", "A");
    {
        // The inner block ends the shortage of space before the old pack and the folders are
        // looked at.
        const test::FullDisk fullDisk(200);
        EXPECT_EQ(packs().exportPackFile("Deep", pack).result, PackResult::packNotWritten);
    }
    EXPECT_EQ(pack.loadFileAsString(), "old");
    EXPECT_TRUE(foreign.existsAsFile());
    // The one child left is "other instance", so the exports that failed after making a scratch
    // folder took their own away.
    EXPECT_EQ(temp.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(Packs, WhatAKilledExportOrImportLeftGoesAtTheNextStartOrTheNextExportThere)
{
    const auto temp = files().getTempFolder();
    const auto desktop = test::scratchFile("Desktop");
    const auto exported = desktop.getChildFile("Deep.qvopack");
    const auto packSamples = files().libraryFolder.getChildFile("Deep");
    ASSERT_TRUE(desktop.createDirectory() && packSamples.createDirectory());
    const auto audio = juce::String::repeatedString("audio", 1000);
    test::writePreset("Deep", "A");
    writeText(source.getChildFile("a.wav"), audio);
    // This pack is for the import that gets killed and is used again at the end, when the same
    // import has to succeed.
    zipWith(zor::Manifest{"Deep", {sample("a", "/Deep/a.wav")}});

    // A file of the user's that has the name of one of the program's drafts, and nobody writes.
    const auto users = writeText(desktop.getChildFile(".0123456789abcdef0123456789abcdef.tmp"), "the user's");
    ASSERT_EQ(packs().exportPackFile("Deep", exported).result, PackResult::exported);

    // Each is killed as its work arrives: the export's in its pack, the import's unpacked audio in the library.
    ZOR_PersistentStore::deleteInstance(); // a connection must not cross a fork
    ASSERT_TRUE(test::killedAtFirstWrite(desktop, [&] { std::ignore = packs().exportPackFile("Deep", exported); }));
    // Unpacked audio may be moved into the library instead of written there, so a file that
    // arrives by a move has to count as the first write as well.
    ASSERT_TRUE(test::killedAtFirstWrite(
        packSamples, [&] { std::ignore = packs().importPackFile(pack); }, IN_MODIFY | IN_MOVED_TO));
    ASSERT_EQ(temp.getNumberOfChildFiles(juce::File::findDirectories), 2) << "both were under way";
    // The two are the user's lookalike and the draft of the killed export.
    ASSERT_EQ(desktop.getNumberOfChildFiles(juce::File::findFiles, ".*.tmp"), 2) << "the pack was being written";
    // A killed process can take a moment to let go of its files. The restart has to find them
    // abandoned, so the test waits until no process holds them.
    ASSERT_TRUE(test::pumpUntil([&] { return test::nobodyHoldsFilesIn(temp) && test::nobodyHoldsFilesIn(desktop); }));

    // Beside them: a folder that this instance is at work in, a link that leads out, one that a death left before it
    // had its name, and one that it swept last.
    const zor::ScratchFolder held(temp);
    const auto unnamed = temp.getChildFile(juce::String::repeatedString("d", 32) + ".new");
    ASSERT_TRUE(unnamed.createDirectory());
    // A sweep that followed the link made next would delete this file, so its text is checked
    // after the restart.
    const auto outside = writeText(test::scratchFile("outside/keep.txt"), "the user's");
    outside.getParentDirectory().createSymbolicLink(temp.getChildFile(juce::String::repeatedString("e", 32)), true);
    // The wait after the restart watches this folder alone: once it is gone, the other folders
    // have had their turn and can be checked.
    const auto last = temp.getChildFile(juce::String::repeatedString("f", 32));
    writeText(last.getChildFile("a.wav"), "half");

    const auto onDesktop = [&]
    {
        juce::StringArray names;
        for (const auto& file : desktop.findChildFiles(juce::File::findFiles, false, "*"))
            names.add(file.getFileName());
        // Sorting makes the result independent of the order in which the system lists files. The
        // user's file comes first, as its name begins with a dot.
        names.sort(false);
        return names.joinIntoString("|");
    };
    restart();
    // The start's sweep takes the scratch folders first and the drafts that it noted after them.
    ASSERT_TRUE(test::pumpUntil([&] { return !last.exists(); }));
    EXPECT_EQ(temp.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
    EXPECT_TRUE(held.folder.isDirectory());
    EXPECT_FALSE(unnamed.exists());
    EXPECT_EQ(outside.loadFileAsString(), "the user's");
    EXPECT_TRUE(test::pumpUntil([&] { return onDesktop() == users.getFileName() + "|Deep.qvopack"; }))
        << "a start takes only the drafts it made: " << onDesktop();

    // Exporting over the same pack once more must neither leave a draft of its own nor take the
    // user's file for an old one.
    ASSERT_EQ(packs().exportPackFile("Deep", exported).result, PackResult::exported);
    EXPECT_EQ(onDesktop(), users.getFileName() + "|Deep.qvopack");
    EXPECT_EQ(users.loadFileAsString(), "the user's");
    EXPECT_EQ(importPack(), PackResult::imported);
    // The import killed earlier may have left part of this audio in the library, so the whole text
    // is compared and not just the file's presence.
    EXPECT_EQ(audioOf("a"), audio);
}

TEST_F(Packs, APackFromAnotherToolImportsWithoutTouchingTheUsersSamples)
{
    writeText(files().resolveStoredPath("/Deep/a.wav"), "mine");
    writeText(files().resolveStoredPath("/Imported/b.wav"), "mine, not yet listed");
    // Together with the files above this gives three kinds of occupied path: a.wav has a file and
    // a row, b.wav has a file but no row, and c.wav has a row but no file. The pack must take none
    // of them.
    for (const auto& row : {sample("mine", "/Deep/a.wav"), sample("missing", "/Deep/c.wav")})
        ASSERT_TRUE(ZOR_PersistentStore::getInstance()->insertSampleRow(row));

    // Each file holds its own name as text, so what is read back later tells which entry it came
    // from.
    for (const juce::String name : {"a.wav", "b.wav", "c.wav", "d.wav", "old.qvoz", "ThirdParty/x/y.txt", "run.sh"})
        writeText(source.getChildFile(name), name);
    test::writeBlock(source.getChildFile("A.tesm"), "<tesmo_preset><info name='A'/></tesmo_preset>");
    test::writeBlock(source.getChildFile("sub/B.tesm"), "<tesmo_preset><info name='B'/></tesmo_preset>");
    // Samples a, b and c each aim at one of the occupied paths, while d asks for a folder that
    // does not exist yet.
    const zor::Manifest manifest{"Deep",
                                 {sample("a", "/Deep/a.wav"), sample("b", "/Imported/b.wav"),
                                  sample("c", "/Deep/c.wav"), sample("d", "/New/Folder/d.wav")}};

    // One round stores the entries as they are and the other compresses them, so both ways of
    // reading an entry are used.
    for (const juce::String options : {"-r0", "-r9"})
    {
        // The audio of a.wav differs between the rounds. The second import therefore meets a uuid
        // that it already brought in and has to give that sample the new audio.
        writeText(source.getChildFile("a.wav"), options);
        zipWith(manifest, options);
        ASSERT_EQ(importPack(), PackResult::imported);

        EXPECT_EQ(audioOf("a"), options);
        EXPECT_EQ(audioOf("b") + audioOf("c") + audioOf("d"), "b.wavc.wavd.wav");
        // "missing" still reads as empty text, which shows that the pack's c.wav was not put at
        // the path that this row claims.
        EXPECT_EQ(audioOf("mine") + audioOf("missing"), "mine");
        EXPECT_EQ(files().resolveStoredPath("/Imported/b.wav").loadFileAsString(), "mine, not yet listed");
        // The rows are "mine", "missing" and the pack's four. The six audio files are the user's
        // two and the pack's four. Both counts hold in the second round too, so coming in again
        // adds nothing.
        EXPECT_EQ(library().getSamples()->size(), 6);
        EXPECT_EQ(files().libraryFolder.findChildFiles(juce::File::findFiles, true, "*.wav").size(), 6);
    }
    // B.tesm lay in a subfolder of the archive and does not appear among the presets.
    EXPECT_THAT(test::listedPresets(presets()), ElementsAre("Deep/A"));
    EXPECT_EQ(zor::bankFolder("Deep").getNumberOfChildFiles(juce::File::findFiles), 2);
    EXPECT_TRUE(files().dataFolder.getChildFile("ThirdParty/x/y.txt").existsAsFile());
}

TEST_F(Packs, APackNeverReplacesAFileOfTheBankAndComingInAgainChangesNothing)
{
    const auto bank = zor::bankFolder("Deep");
    const auto contentsOfBank = [&]
    {
        std::map<juce::String, juce::String> contents;
        for (const auto& file : bank.findChildFiles(juce::File::findFiles, false))
            contents[file.getFileName()] = file.loadFileAsString();
        return contents;
    };
    // An empty text means that this side has no such file. P2 is the same on both sides, P3 is
    // new, and P4 differs while "P4 (2)" is taken as well, so theirs has to become "P4 (3)". The
    // bank's own cover stays.
    for (const auto& [name, mine, theirs] : {std::tuple("P2.tesm", "the same P2", "the same P2"),
                                             {"P3.tesm", "", "their P3"},
                                             {"P4.tesm", "my P4", "their P4"},
                                             {"P4 (2).tesm", "my P4 (2)", ""},
                                             {"bank.png", "my cover", "their cover"}})
    {
        if (juce::String(mine).isNotEmpty())
            writeText(bank.getChildFile(name), mine);
        if (juce::String(theirs).isNotEmpty())
            writeText(source.getChildFile(name), theirs);
    }
    // P1 is a real preset on both sides, with different content. The files of the table hold plain
    // text, so P1 and its renamed twin are the only ones listed later.
    const auto mine = test::writePreset("Deep", "P1", "<sample uuid='my sound'/>").loadFileAsString();
    test::writeBlock(source.getChildFile("P1.tesm"), "<tesmo_preset><info name='P1'/></tesmo_preset>");
    zipWith(zor::Manifest{"Deep"});

    const auto first = packs().importPackFile(pack);
    ASSERT_EQ(first.result, PackResult::imported);
    // P1 and P4 are the two. P2 was the same already and P3 met no other file, so neither counts,
    // and nor does the cover.
    EXPECT_EQ(first.renamedPresets, 2);
    EXPECT_TRUE(zor::messagesFor(first).at(0).text.endsWith(
        "\n\n2 presets came in under new names, as the bank already had different presets of those names."));
    EXPECT_THAT(test::listedPresets(presets()), ElementsAre("Deep/P1 (2)", "Deep/P1"));
    // Index 0 is "P1 (2)", the first in the list. The next import must still know that preset once
    // it has its star, or it would add a third P1.
    ASSERT_TRUE(presets().savePresetFavourite(0, true).wasOk()) << "the user stars the one that came in";

    const auto afterFirst = contentsOfBank();
    EXPECT_EQ(afterFirst.at("P1.tesm"), mine);
    EXPECT_EQ(afterFirst.at("P4.tesm") + afterFirst.at("P4 (2).tesm") + afterFirst.at("P4 (3).tesm"),
              "my P4my P4 (2)their P4");
    EXPECT_EQ(afterFirst.at("P2.tesm") + afterFirst.at("P3.tesm"), "the same P2their P3");
    EXPECT_EQ(afterFirst.at("bank.png"), "my cover");
    // P1, P1 (2), P2, P3, P4, P4 (2), P4 (3) and the cover make eight.
    EXPECT_EQ(afterFirst.size(), 8u);

    const auto again = packs().importPackFile(pack);
    ASSERT_EQ(again.result, PackResult::imported);
    EXPECT_EQ(again.renamedPresets, 0);
    EXPECT_EQ(zor::messagesFor(again).at(0).text,
              "You can find the sounds in the browser, just click on the tag with the name of the bank");
    // Names and contents are both compared, so an added copy would show and so would a star that
    // the second import had taken away.
    EXPECT_EQ(contentsOfBank(), afterFirst);
}

TEST_F(Packs, AClashingNameTooLongForItsNumberGivesUpItsEndToComeIn)
{
    // As long as a name can be with ".tesm", in characters of two bytes. The framework's own writes take a longer
    // name for their drafts, which no file system allows.
    const auto longest = juce::String::repeatedString(juce::CharPointer_UTF8("\xc3\xa9"), 125);
    const auto writeLongPreset = [&](const juce::File& file, const juce::String& uuid)
    {
        const auto xml = "<tesmo_preset><info name='" + longest + "' uuid='" + uuid + "'/></tesmo_preset>";
        ASSERT_TRUE(zor::writeDataSafely(file, zor::copyXmlToBinary(*juce::parseXML(xml))).wasOk());
    };
    // The uuids are all that differs between the two presets. Were they the same, the pack's would
    // count as already present and need no new name.
    writeLongPreset(zor::presetFile(longest, "Deep"), "mine");
    writeLongPreset(source.getChildFile(longest + ".tesm"), "theirs");
    zipWith(zor::Manifest{"Deep"});

    const auto outcome = packs().importPackFile(pack);
    ASSERT_EQ(outcome.result, PackResult::imported);
    EXPECT_EQ(outcome.renamedPresets, 1);
    // 125 characters of two bytes and the five of ".tesm" make 255. Dropping two characters frees
    // the four bytes that " (2)" needs: 123 * 2 + 4 + 5 is 255 again.
    EXPECT_THAT(test::listedPresets(presets()),
                testing::UnorderedElementsAre(("Deep/" + longest).toStdString(),
                                              ("Deep/" + longest.dropLastCharacters(2) + " (2)").toStdString()));
}

TEST_F(Packs, TwoEntriesOfOneNameComeInOnceWhenTheyAreTheSameAndAreRefusedWhenTheyDiffer)
{
    test::writeBlock(source.getChildFile("A.tesm"), "<tesmo_preset><info name='A'/></tesmo_preset>");
    // An empty `shared` marks the round in which both entries hold the same and the import
    // succeeds. The other round must be refused.
    for (const auto& [other, shared] : {std::pair("the same", ""), {"another", "a.wav"}})
    {
        SCOPED_TRACE(other);
        writeText(source.getChildFile("a.wav"), "the same");
        writeText(source.getChildFile("Q.wav"), other);
        zipWith(zor::Manifest{"Deep", {sample("a", "/Deep/a.wav")}});
        // A folder can't hold two files of one name, so the second is packed as "Q.wav" and
        // renamed inside the archive, to a name of the same length.
        patchPack("Q.wav", "a.wav");

        const auto outcome = packs().importPackFile(pack);
        if (juce::String(shared).isEmpty())
        {
            EXPECT_EQ(outcome.result, PackResult::imported);
            EXPECT_EQ(audioOf("a"), "the same");
            continue;
        }
        const auto messages = zor::messagesFor(outcome);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_TRUE(messages[0].text.startsWith("We were not able to import the pack. It holds two different files "
                                                "named \"a.wav\", and we can't tell which one is meant. Try again"))
            << messages[0].text;
        // The audio is still that of the first round, which had imported this uuid.
        EXPECT_EQ(audioOf("a"), "the same") << "nothing came in";
    }
    EXPECT_EQ(library().getSamples()->size(), 1);
}

TEST_F(Packs, AnEntryLargerThanAnyFileOfItsKindIsRefusedBeforeItIsUnpacked)
{
    // A few hundred kB that would unpack to more than any preset, cover or manifest can be.
    constexpr std::uintmax_t kInflatedBytes = 80u << 20;
    // An exit status carries 8 bits. This value is kept for an exception, so that it can be told
    // from a PackResult handed back the same way.
    constexpr int kThrew = 255;
    const auto temp = files().dataFolder.getChildFile("Temp");
    for (const auto* name : {"P1.tesm", "bank.png", zor::kManifestName})
    {
        SCOPED_TRACE(name);
        source.deleteRecursively();
        const auto huge = source.getChildFile(name);
        ASSERT_TRUE(huge.create());
        // Growing the file fills it with zeros, which compress to almost nothing. That is how 80
        // MiB end up in a pack that is checked to be under 1 MiB.
        std::filesystem::resize_file(huge.getFullPathName().toStdString(), kInflatedBytes);
        // When the huge file is the manifest itself, writing a proper one would replace it, so
        // none is passed.
        zipWith(huge.getFileName() == zor::kManifestName ? std::nullopt : std::optional(zor::Manifest{"Deep"}));
        ASSERT_LT(pack.getSize(), 1 << 20);

        ZOR_PersistentStore::deleteInstance(); // a connection must not cross a fork
        // The import runs in a child, so the limit on its memory and a possible crash do not reach
        // the test program. The result comes back as the exit status.
        const auto child = ::fork();
        if (child == 0)
        {
#if !QUARVO_SANITIZED // whose shadow memory would not fit
            // Far less room than the entry would need in memory.
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            // The child may grow by 16 MiB beyond what it uses already, while the entry would need
            // 80. An import that unpacked it into memory would throw.
            limit.rlim_cur = static_cast<rlim_t>(test::addressSpaceBytes() + (16 << 20));
            ::setrlimit(RLIMIT_AS, &limit);
#endif
            try
            {
                ::_exit(static_cast<int>(packs().importPackFile(pack).result));
            }
            catch (...) // which ends the program
            {
                ::_exit(kThrew);
            }
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // This comes first, because an exit status means something only when the child ended by
        // itself and not by a signal.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        ASSERT_NE(WEXITSTATUS(status), kThrew) << "it ran out of memory";
        EXPECT_EQ(static_cast<PackResult>(WEXITSTATUS(status)), PackResult::importFailed);
        EXPECT_EQ(temp.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
        EXPECT_TRUE(files().presetsFolder.findChildFiles(juce::File::findFiles, true).isEmpty());
    }
}

TEST_F(Packs, SamplesThatWouldLeaveTheLibraryArePassedOver)
{
    const auto outside = writeText(test::scratchFile("x.wav"), "outside");
    writeText(source.getChildFile("x.wav"), "from the pack");

    // Twenty steps up reach the root of the file system from any folder less deep than that, and
    // further ones stay there. The full path after them then leads to `outside`.
    const auto climb = juce::String::repeatedString("/..", 20) + outside.getFullPathName();
    // Each sample but the last has one thing wrong: 1 and 2 climb by their path, 3 and 4 by the
    // link set below, 5 has a path in its uuid, 6 climbs by its tag and 7 has no path.
    zor::Manifest manifest{"Deep",
                           {sample("1", climb), sample("2", "/Imported" + climb), sample("3", "/x.wav"),
                            sample("4", "/x.wav"), sample("../5", "/Deep/x.wav"), sample("6", "/Deep/x.wav"),
                            sample("7", ""), sample("good", "/Deep/x.wav")}};
    // The index is one less than the uuid: 2, 3 and 5 are the samples "3", "4" and "6". The link
    // of "4" begins with the library's own folder and climbs out after it, so comparing the
    // beginning of the path would not be enough.
    manifest.samples[2].linkPath = outside.getFullPathName();
    manifest.samples[3].linkPath = files().libraryFolder.getFullPathName() + climb;
    manifest.samples[5].primaryTag = "../..";
    zipWith(manifest);

    EXPECT_EQ(importPack(), PackResult::imported);
    // The bad samples do not make the import fail. They are left out, and the good one still
    // arrives.
    EXPECT_EQ(library().getSamples()->size(), 1);
    EXPECT_EQ(audioOf("good"), "from the pack");
    EXPECT_EQ(outside.loadFileAsString(), "outside");
}

TEST_F(Packs, ADamagedOrHostilePackFailsAndLeavesNothingBehind)
{
    const zor::Manifest sound{"Deep"};
    const auto withEntryNamed = [&](const std::string& name)
    {
        // The file gets a name of as many X as the wanted name has characters, since a name with
        // slashes can't be given to one file. The patch then puts the wanted name into the
        // archive.
        writeText(source.getChildFile(std::string(name.size(), 'X')), "evil");
        zipWith(sound);
        patchPack(std::string(name.size(), 'X'), name);
    };

    // Each maker starts from a `source` that holds just A.tesm. "changed audio" stores its entry
    // uncompressed, so that the patch finds the text in the archive; the checksum then no longer
    // fits the content.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"no archive", [&] { writeText(pack, "text"); }},
        {"changed audio", [&] { zipWith(sound, "-r0"), patchPack("preset bytes", "preset bites"); }},
        {"cut short",
         [&] {
             // The directory of an archive stands at its end, so the last 30 bytes take the
             // closing record of 22 with them.
             zipWith(sound), test::outputOf({"truncate", "-s", "-30", pack.getFullPathName()});
         }},
        {"entry above", [&] { withEntryNamed("../../Patches/evil.tesm"); }},
        {"entry above, by backslashes", [&] { withEntryNamed(R"(..\..\Patches\evil.tesm)"); }},
        {"absolute entry", [&] { withEntryNamed(test::scratchFile("evil").getFullPathName().toStdString()); }},
        {"link", [&]
         { juce::File("/etc/passwd").createSymbolicLink(source.getChildFile("B.tesm"), true), zipWith(sound, "-ry"); }},
        {"manifest no block", [&] { writeText(source.getChildFile(zor::kManifestName), "<a/>"), zipWith({}); }},
        {"no name", [&] { zipWith(zor::Manifest{""}); }},
        {"name with a path", [&] { zipWith(zor::Manifest{"../x"}); }},
        {"name that climbs", [&] { zipWith(zor::Manifest{".."}); }},
        {"audio missing",
         [&] {
             // The manifest promises a.wav, but the archive holds no audio at all.
             zipWith(zor::Manifest{"Deep", {sample("a", "/Deep/a.wav")}});
         }},
    };

    for (const auto& [name, makePack] : cases)
    {
        SCOPED_TRACE(name);
        // Links, manifests and oddly named files of the case before would otherwise be packed
        // again and could cause the failure in place of the case at hand.
        source.deleteRecursively();
        writeText(source.getChildFile("A.tesm"), "preset bytes");
        makePack();

        const auto messages = zor::messagesFor(packs().importPackFile(pack));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith("We were not able to import the pack. Try again or contact file:"));
        // Folders count here as well, so a failed import may not even leave an empty bank.
        EXPECT_TRUE(files().presetsFolder.findChildFiles(juce::File::findFilesAndDirectories, true).isEmpty());
        EXPECT_EQ(files().dataFolder.getChildFile("Temp").getNumberOfChildFiles(juce::File::findDirectories), 0);
        EXPECT_FALSE(test::scratchFile("evil").exists());
    }

    // The last case left its manifest in `source`, and zipWith({}) would pack it again.
    source.getChildFile(zor::kManifestName).deleteFile();
    zipWith({});
    EXPECT_EQ(importPack(), PackResult::manifestMissing);

    // A plain file stands where the pack's folder in the library has to be, so that folder can't
    // be made.
    writeText(files().libraryFolder.getChildFile("Blocked"), "a file");
    zipWith(zor::Manifest{"Blocked"});
    EXPECT_EQ(importPack(), PackResult::noSampleFolder);
}

TEST_F(Packs, AnArchiveThatDoesNotFitIsRefusedBeforeAnythingIsWritten)
{
    // Two files of 600 bytes unpack to 1200, so a limit of 1199 must refuse them and 1200 must
    // just do. Repeated letters compress well, which shows that the limit goes by the unpacked
    // size and not by that of the archive.
    writeText(source.getChildFile("a"), juce::String::repeatedString("x", 600));
    writeText(source.getChildFile("b"), juce::String::repeatedString("x", 600));
    zipWith({});

    const auto folder = test::scratchFile("unpacked");
    const auto unpacks = [&](juce::int64 maxBytes)
    {
        zor::PackProgress progress;
        return zor::unpackArchive(pack, folder, maxBytes, progress).result == zor::Unpacked::completely;
    };
    EXPECT_FALSE(unpacks(1199));
    // A refused archive must not even create its folder, which shows that the sizes were added up
    // beforehand.
    EXPECT_FALSE(folder.exists());
    EXPECT_TRUE(unpacks(1200));

    // The limit now allows the archive but the disk does not, so a write that fails on the way
    // must be reported too.
    const test::FullDisk fullDisk(500);
    EXPECT_FALSE(unpacks(1200));
}

/** What this thread has handed the system to write so far, in bytes. The program's other threads write meanwhile:
    the circuit tables, when they are first solved, are megabytes. */
juce::int64 bytesWritten()
{
    // The figure "wchar" counts the bytes passed to write calls, whether or not they have reached
    // the disk. It belongs to the calling thread, so the work to be measured has to run on that
    // thread.
    const auto io = juce::File("/proc/thread-self/io").loadFileAsString();
    return io.fromFirstOccurrenceOf("wchar:", false, false)
        .upToFirstOccurrenceOf("\n", false, false)
        .getLargeIntValue();
}

TEST_F(Packs, ARunInTheBackgroundEndsOnceTheListsHaveTakenItAndNoOtherStartsMeanwhile)
{
    const auto takeOutcome = [&]
    {
        std::optional<PackOutcome> outcome;
        // The assignment inside the condition keeps the outcome when it arrives, and the pumping
        // delivers the messages that a run needs to end.
        EXPECT_TRUE(test::pumpUntil([&] { return (outcome = packs().takeOutcome()).has_value(); }));
        EXPECT_EQ(packs().getRun(), ZOR_BankExportManager::Run::none);
        return outcome.value_or(PackOutcome{PackResult::importFailed}).result;
    };

    test::writePreset("Deep", "A");
    ASSERT_TRUE(packs().startExport("Deep", pack));
    // Even if the work itself is done by now, the run counts as going until messages are pumped,
    // so both kinds of start are refused whatever the timing.
    EXPECT_FALSE(packs().startExport("Deep", pack));
    EXPECT_FALSE(packs().startImport(pack));
    EXPECT_EQ(takeOutcome(), PackResult::exported);

    // The run has ended, so the instrument may go. The new home lacks the bank, which gives the
    // import something to add.
    moveToAnotherComputer();
    ASSERT_TRUE(packs().startImport(pack));
    EXPECT_FALSE(packs().startExport("Deep", pack));
    EXPECT_EQ(takeOutcome(), PackResult::imported);
    EXPECT_THAT(test::listedPresets(presets()), ElementsAre("Deep/A"));
}

/** Lets the export that waits to open the pipe go on. The pipe tells its reader that it is empty at once, and may
    be closed before anything could be written into it. */
void letThePipeBeRead(const juce::File& pipe)
{
    // Opening a pipe for writing blocks until somebody opens it for reading, so this returns once
    // the export has come to this sample.
    const int writer = ::open(pipe.getFullPathName().toRawUTF8(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ::close(writer);
}

TEST_F(Packs, AnExportCancelledWhileItWritesLeavesTheTargetFolderAsItWas)
{
    // The audio of the preset's sample comes through a pipe, so that the export waits in its middle for the test.
    const auto audio = files().resolveStoredPath("/Deep/a.wav");
    ASSERT_TRUE(audio.getParentDirectory().createDirectory());
    ASSERT_EQ(::mkfifo(audio.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE(ZOR_PersistentStore::getInstance()->insertSampleRow(sample("a", "/Deep/a.wav")));
    test::writePreset("Deep", "A", "<sample uuid='a'/>");
    writeText(pack, "old");

    ASSERT_TRUE(packs().startExport("Deep", pack));
    // The export can't get past the pipe yet, so the cancel that follows is certain to arrive
    // while the pack is being written.
    ASSERT_TRUE(test::pumpUntil([&] { return packs().getProgress().getStage() == zor::PackStage::writing; }));
    packs().cancelRun();
    letThePipeBeRead(audio);

    std::optional<PackOutcome> outcome;
    ASSERT_TRUE(test::pumpUntil([&] { return (outcome = packs().takeOutcome()).has_value(); }));
    EXPECT_EQ(outcome->result, PackResult::exportStopped);
    EXPECT_EQ(zor::messagesFor(*outcome).at(0).title, "Export Cancelled");
    EXPECT_EQ(pack.loadFileAsString(), "old");
    // The pack is written under another name first, and that draft must be gone as well as the
    // scratch folder.
    EXPECT_EQ(pack.getParentDirectory().getNumberOfChildFiles(juce::File::findFiles, "*.tmp"), 0);
    EXPECT_EQ(files().getTempFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST_F(Packs, WhatTheWindowChangesInTheBankWhileItIsExportedLeavesThePackAsTheBankWasWhenItBegan)
{
    // The first sample's audio comes through a pipe, so that the export waits for the test before it reads any file.
    const auto pipeAudio = files().resolveStoredPath("/Deep/a.wav");
    const auto audio = files().resolveStoredPath("/Deep/b.wav");
    ASSERT_TRUE(pipeAudio.getParentDirectory().createDirectory());
    ASSERT_EQ(::mkfifo(pipeAudio.getFullPathName().toRawUTF8(), 0600), 0);
    writeText(audio, "audio of b");
    // The preset "A" comes first and uses the piped sample, so the export is still waiting there
    // when B, C and the audio of b change.
    for (const auto& [uuid, path] : {std::pair("a", "/Deep/a.wav"), {"b", "/Deep/b.wav"}})
    {
        ASSERT_TRUE(ZOR_PersistentStore::getInstance()->insertSampleRow(sample(uuid, path)));
        test::writePreset("Deep", juce::String(uuid).toUpperCase(), "<sample uuid='" + juce::String(uuid) + "'/>");
    }
    test::writePreset("Deep", "C");

    ASSERT_TRUE(packs().startExport("Deep", pack));
    // By this stage the export must have secured all that it will pack. Changing the bank any
    // sooner would test a different bank, not a change during the export.
    ASSERT_TRUE(test::pumpUntil([&] { return packs().getProgress().getStage() == zor::PackStage::writing; }));
    ASSERT_TRUE(zor::presetFile("B", "Deep").moveFileTo(zor::presetFile("B renamed", "Deep")));
    ASSERT_TRUE(zor::presetFile("C", "Deep").deleteFile());
    ASSERT_TRUE(audio.deleteFile());
    letThePipeBeRead(pipeAudio);

    std::optional<PackOutcome> outcome;
    ASSERT_TRUE(test::pumpUntil([&] { return (outcome = packs().takeOutcome()).has_value(); }));
    EXPECT_EQ(outcome->result, PackResult::exported);
    // The old name B.tesm, the deleted C.tesm and the deleted b.wav are all there, and "B renamed"
    // is not.
    EXPECT_EQ(test::outputOf({"unzip", "-Z1", pack.getFullPathName()}),
              "a.wav\nA.tesm\nb.wav\nB.tesm\nC.tesm\nquarvo-pack.xml");
    EXPECT_EQ(test::outputOf({"unzip", "-p", pack.getFullPathName(), "b.wav"}), "audio of b");
    EXPECT_EQ(files().getTempFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST_F(Packs, OnceItsPackIsCompleteAnExportTakesNoCancelAndSaysSo)
{
    test::writePreset("Deep", "A");
    ASSERT_TRUE(packs().startExport("Deep", pack));

    // No message is delivered meanwhile, so the run is still going for the window when its pack is in place.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop sleeps instead of pumping, since pumping could deliver the end of the run. The
    // deadline turns an export that never finishes into a failed test.
    while (!pack.existsAsFile() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(pack.existsAsFile());
    // Obeying this cancel would report a stopped export although its pack is already in place.
    packs().cancelRun();
    EXPECT_EQ(packs().getProgress().getStage(), zor::PackStage::finished) << "its box would offer a Cancel";

    std::optional<PackOutcome> outcome;
    ASSERT_TRUE(test::pumpUntil([&] { return (outcome = packs().takeOutcome()).has_value(); }));
    EXPECT_EQ(outcome->result, PackResult::exported);
}

TEST(PackProgress, ACancelIsTakenUntilTheRunAddsToTheLibraryAndNeverAfter)
{
    using zor::PackStage;
    // These are the stages in which the library has not been changed, so a run can still stop
    // without leaving part of a pack there.
    for (const auto stage : {PackStage::idle, PackStage::gathering, PackStage::writing, PackStage::unpacking})
    {
        zor::PackProgress progress;
        ASSERT_TRUE(progress.enterStage(stage, 1));
        progress.cancel();
        EXPECT_TRUE(progress.isCancelled());
        // A run learns of the cancel by being refused the next stage, so it can't begin to add
        // once it has been cancelled.
        EXPECT_FALSE(progress.enterStage(PackStage::adding, 1)) << "from stage " << static_cast<int>(stage);
    }

    zor::PackProgress adding;
    ASSERT_TRUE(adding.enterStage(PackStage::adding, 1));
    // From here on the cancel has no effect at all: neither the flag nor the stage changes, and
    // the run goes on to its end.
    adding.cancel();
    EXPECT_FALSE(adding.isCancelled());
    EXPECT_EQ(adding.getStage(), PackStage::adding);
}

TEST_F(Packs, AnImportMovesUnpackedAudioIntoPlaceAndAnEntryThatServesTwoSamplesReachesBoth)
{
    // Five letters two million times make 10,000,000 bytes, large enough that the other writes of
    // an import hardly matter in the sum.
    const auto audio = juce::String::repeatedString("audio", 2'000'000);
    writeText(source.getChildFile("a.wav"), audio);
    zipWith(zor::Manifest{"Deep", {sample("a", "/Deep/a.wav"), sample("b", "/Deep/a.wav")}}, "-r0");

    // Unpacked once and copied once, for the first of the two; the second takes the unpacked file itself.
    const auto before = bytesWritten();
    // The direct call is needed here, as bytesWritten() would not see what a background thread
    // writes.
    ASSERT_EQ(importPack(), PackResult::imported);
    // The bound is 25,000,000 bytes. Unpacking and one copy come to 20,000,000, while a copy for
    // each of the two samples would make 30,000,000.
    EXPECT_LT(bytesWritten() - before, audio.length() * 5 / 2);
    EXPECT_EQ(audioOf("a"), audio);
    EXPECT_EQ(audioOf("b"), audio);
}

TEST_F(Packs, ACoverIsReplacedOnlyByASoundImageOfTheRightSize)
{
    const auto store = [&](const juce::File& image) { return packs().storeBankImage("Deep", image).result; };
    const auto blue = test::writeBmp(test::scratchFile("blue.bmp"), 80, 80, juce::Colours::blue);
    const auto red = test::writePng(test::scratchFile("red.png"), 80, 80);

    // There is no bank "Deep" yet, so even a good image has nowhere to go.
    EXPECT_EQ(store(blue), PackResult::noSuchBank);
    ASSERT_TRUE(zor::createBank("Deep"));
    EXPECT_EQ(store(blue), PackResult::imageStored);

    // One row too many is enough to be refused, so the size has to match exactly.
    EXPECT_EQ(store(test::writePng(test::scratchFile("tall.png"), 80, 81)), PackResult::imageWrongSize);
    EXPECT_EQ(store(writeText(test::scratchFile("text.png"), "text")), PackResult::imageInvalid);
    {
        const test::FullDisk fullDisk(20);
        EXPECT_EQ(store(red), PackResult::imageNotWritten);
    }
    // This is done after the full disk, which needed a sound image. The first 60 bytes still
    // include the header with the right size, so only decoding the pixels can show that the file
    // is cut short.
    test::outputOf({"truncate", "-s", "60", red.getFullPathName()});
    EXPECT_EQ(store(red), PackResult::imageInvalid);

    // The blue image came as a BMP and is read here as a PNG, so storing it converted it. The blue
    // pixel in the middle shows that no refused or failed image has replaced it.
    juce::FileInputStream cover(zor::bankImageFile("Deep"));
    EXPECT_EQ(juce::PNGImageFormat().decodeImage(cover).getPixelAt(40, 40).getARGB(), juce::Colours::blue.getARGB());
}
} // namespace
