/*
 * Feeds arbitrary bytes to the code that reads presets, packs, audio, images, settings, analyses
 * and the library's database. A target's makeSeeds builds valid inputs with the program's own
 * writers or by hand, and its run passes one input on, mostly by way of a file, and tells whether
 * it was accepted. Refusing an input is a normal outcome; a broken promise aborts through require.
 * One target takes many inputs in a row, so those that leave files behind remove them before run
 * returns. The table at the end creates a target by its name.
 */
#include "fuzz/Targets.h"

#include "analysis/WaveformSummary.h"
#include "library/FileManager.h"
#include "library/SampleManager.h"
#include "library/browser/BrowserEntry.h"
#include "library/database/PersistentStore.h"
#include "platform/ImageDecoding.h"
#include "platform/Notices.h"
#include "presets/BinaryXml.h"
#include "presets/PresetFiles.h"
#include "presets/packs/Manifest.h"
#include "support/Images.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <fstream>

namespace fuzz
{
namespace
{
constexpr int kNote = 45;

// Aborts instead of returning false, since libFuzzer records an abort as a crash and keeps the
// input, whereas false just means that the input was refused.
void require(bool promise, const char* text)
{
    if (!promise)
    {
        std::fprintf(stderr, "Broken promise: %s\n", text);
        std::abort();
    }
}

// Replaces what the file held, so a short input has no remains of a longer one behind it. The
// temporary stream closes at the end of its statement, before the file is handed back to a reader.
juce::File write(const juce::File& file, const juce::MemoryBlock& bytes)
{
    std::ofstream(file.getFullPathName().toStdString(), std::ios::binary)
        .write(bytes.begin(), static_cast<std::streamsize>(bytes.getSize()));
    return file;
}

// A file that doesn't exist gives an empty block.
juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

// The key goes up after 80 per cent of the time, so the release is rendered too: for 0.3 s at 8
// kHz, at frame 1920 of 2400. Queued messages are handled before the next input can begin.
void playNote(test::Instrument& instrument, double seconds)
{
    instrument.noteOn(kNote);
    instrument.noteOff(kNote, static_cast<int>(0.8 * seconds * instrument.sampleRate));
    const auto audio = instrument.render(seconds);
    require(test::isFinite(test::channelOf(audio, 0)) && test::isFinite(test::channelOf(audio, 1)),
            "the output is finite");
    test::pumpMessages();
}

juce::MemoryBlock encode(juce::AudioFormat&& format, int channels, int bits, const juce::StringPairArray& metadata = {})
{
    constexpr double kRate = 8000.0;
    const auto tone = test::makeSine(110.0, 0.25, kRate, channels);
    juce::MemoryBlock bytes;
    // The writer owns the stream and is destroyed at the end of this statement. That completes the
    // header and the data in `bytes`, which must not be read any earlier.
    std::unique_ptr<juce::AudioFormatWriter>(format.createWriterFor(new juce::MemoryOutputStream(bytes, false), kRate,
                                                                    static_cast<unsigned>(channels), bits, metadata, 0))
        ->writeFromAudioSampleBuffer(tone, 0, tone.getNumSamples());
    return bytes;
}

// Goes through the library's import like a user's file, and relies on it to return at least one
// sample.
void loadToneIntoSampler(test::Instrument& instrument)
{
    const auto file = write(test::scratchFile("tone.wav"), encode(juce::WavAudioFormat(), 1, 16));
    instrument.engine().setSample(instrument.engine().addSampleFiles({file.getFullPathName()}, true).front(), false);
}

/** Preset files and state blocks, loaded and played. */
struct PresetTarget : Target
{
    PresetTarget() { loadToneIntoSampler(instrument); }

    std::vector<juce::MemoryBlock> makeSeeds() override
    {
        juce::MemoryBlock state;
        instrument.processor->getStateInformation(state);
        // The preset comes last because ReplayTest requires the last seed to be accepted, and run
        // reports on the preset file, not on the state block.
        return {state, zor::copyXmlToBinary(*presets.createCurrentPresetXml())};
    }

    bool run(const juce::MemoryBlock& input) override
    {
        // The same bytes are tried as a state block and as a preset file. The note is played even
        // when the file was refused, for the state may have changed the sound by then.
        instrument.processor->setStateInformation(input.getData(), static_cast<int>(input.getSize()));
        const bool loaded = presets.loadPresetFromFile(write(test::scratchFile("input.tesm"), input));
        playNote(instrument, 0.02);
        return loaded;
    }

    // Declared before `presets`, which is taken from its processor.
    test::Instrument instrument;
    ZOR_PresetManager& presets = instrument.processor->getPresetManager();
};

/** Whole archives; and, since few changes to an archive leave it readable, bare manifests that get a good one. */
struct PackTarget : Target
{
    PackTarget()
    {
        loadToneIntoSampler(instrument);
        require(instrument.processor->getPresetManager().savePreset("Tone", "Bank").wasOk(), "a preset is saved");
        test::writePng(zor::bankImageFile("Bank"), 80, 80);
        // The bank has a preset, a sample in use and a cover by now, so the exported archive gives
        // the importer something of each to read. Every later step works from this archive.
        packs.exportPackFile("Bank", soundPack);
    }

    std::vector<juce::MemoryBlock> makeSeeds() override
    {
        juce::ZipFile archive(soundPack);
        juce::MemoryBlock manifest;
        std::unique_ptr<juce::InputStream>(archive.createStreamForEntry(*archive.getEntry(zor::kManifestName)))
            ->readIntoMemoryBlock(manifest);
        // The bare manifest is the second seed, and run has to wrap it first; the archive goes to
        // the importer as it is.
        return {bytesOf(soundPack), manifest};
    }

    // Copies the good archive entry by entry and swaps only the manifest. The new stream reads
    // `manifest` in place, and the others read from `archive`, so both must last until the builder
    // has written. Level 0 stores the entries without compressing them.
    juce::MemoryBlock packWithManifest(const juce::MemoryBlock& manifest) const
    {
        juce::ZipFile archive(soundPack);
        juce::ZipFile::Builder builder;
        for (int i = 0; i < archive.getNumEntries(); ++i)
        {
            const auto& name = archive.getEntry(i)->filename;
            builder.addEntry(name == zor::kManifestName ? new juce::MemoryInputStream(manifest, false)
                                                        : archive.createStreamForEntry(i),
                             0, name, {});
        }

        juce::MemoryOutputStream out;
        builder.writeToStream(out, nullptr);
        return out.getMemoryBlock();
    }

    bool run(const juce::MemoryBlock& input) override
    {
        // Input that parses as binary XML counts as a manifest; everything else is taken for a
        // whole archive.
        const bool isManifest = zor::readXmlFromBinary(input.getData(), input.getSize()) != nullptr;
        const auto pack = write(test::scratchFile("input.qvopack"), isManifest ? packWithManifest(input) : input);
        const auto& files = *ZOR_FileManager::getInstance();
        const auto outcome = packs.importPackFile(pack);

        const auto everything = juce::File::findFilesAndDirectories;
        // The one child allowed is the data folder itself. An entry that climbed out of it would
        // make a second, and so would a scratch file, which therefore has to lie elsewhere.
        require(files.dataFolder.getParentDirectory().getNumberOfChildFiles(everything) == 1,
                "nothing is written outside the data folder");
        require(files.dataFolder.getChildFile("Temp").getNumberOfChildFiles(everything) == 0,
                "nothing is left in Temp");

        // What was imported goes again, or every further input would be slower than the last.
        auto& library = instrument.processor->getSampleManager();
        // The list is fetched once, before the first deletion. What the constructor saved may go
        // as well, since later runs need only the archive in soundPack.
        for (const auto samples = library.getSamples(); const auto& record : *samples)
            std::ignore = library.deleteSample(record, true);
        files.presetsFolder.deleteRecursively();
        test::pumpMessages();
        return outcome.result == PackResult::imported;
    }

    test::Instrument instrument;
    ZOR_BankExportManager& packs = instrument.processor->getBankExportManager();
    const juce::File soundPack = test::scratchFile("sound.qvopack");
};

/** Audio files, only decoded: that tries a hundred headers in the time that it takes to play one file. */
struct DecoderTarget : Target
{
    std::vector<juce::MemoryBlock> makeSeeds() override
    {
        juce::StringPairArray markers;
        // Makes the WAV and AIFF writers add loop and cue data, so that the fuzzer has such chunks
        // to alter from the start.
        for (const auto* key : {"NumSampleLoops", "NumCuePoints", "NumCueLabels", "MidiUnityNote"})
            markers.set(key, "1");

        // A frame header of MPEG-1 layer 3 at 32 kbit/s and 48 kHz, and the silence that it introduces.
        juce::MemoryOutputStream mp3;
        for (int frame = 0; frame < 8; ++frame)
        {
            mp3.writeIntBigEndian(static_cast<int>(0xfffb14c0));
            // A frame lasts 144 * 32000 / 48000 = 96 bytes, so 92 follow the 4 of the header, and
            // the next header stands just where a decoder looks for it.
            mp3.writeRepeatedByte(0, 92);
        }

        return {encode(juce::WavAudioFormat(), 1, 16, markers),  encode(juce::WavAudioFormat(), 2, 32),
                encode(juce::AiffAudioFormat(), 1, 24, markers), encode(juce::FlacAudioFormat(), 2, 16),
                encode(juce::OggVorbisAudioFormat(), 1, 16),     mp3.getMemoryBlock()};
    }

    bool run(const juce::MemoryBlock& input) override
    {
        // Every format goes under the name input.wav, the MP3 seed too, which ReplayTest requires
        // to load. A reader that went by the extension would refuse it.
        return ZOR_Sample::createFromFile(write(test::scratchFile("input.wav"), input)) != nullptr;
    }
};

/** Audio files, through pitch detection and the cycle analysis to the sampler, looped and stretched. */
struct AudioTarget : DecoderTarget
{
    bool run(const juce::MemoryBlock& input) override
    {
        const auto file = write(test::scratchFile("input.wav"), input);
        const auto sample = ZOR_Sample::createFromFile(file);
        if (sample == nullptr)
            return false;

        // The sample gets its analysis before the engine does, in the order of a real import; the
        // zero crossings are asked for only to run their search on this input.
        sample->setDescriptor(zor::analyseNewSample(file, sample->getChannel(0), sample->sampleRate));
        sample->getZeroCrossings();
        instrument.engine().setSample(sample, false);
        instrument.set(Param::mixerSamplerLevel, 0.8f);
        instrument.set(Param::samplerCrossfade, 0.5f);

        // The first pass loops without stretching and the second stretches without looping, so
        // each path is rendered by itself.
        for (const bool stretch : {false, true})
        {
            instrument.set(Param::samplerLoopOn, stretch ? 0.0f : 1.0f);
            instrument.set(Param::samplerStretchOn, stretch ? 1.0f : 0.0f);
            playNote(instrument, 0.3);
        }
        return true;
    }

    // The low rate keeps a run short: 0.3 s are 2400 frames.
    test::Instrument instrument{8000.0};
};

struct CoverTarget : Target
{
    std::vector<juce::MemoryBlock> makeSeeds() override
    {
        juce::MemoryOutputStream jpeg;
        juce::JPEGImageFormat().writeImageToStream(juce::Image(juce::Image::RGB, 80, 80, true), jpeg);
        // The PNG and the BMP are written to the same file. A braced list is evaluated from left
        // to right, so the first is read back before the second replaces it.
        return {bytesOf(test::writePng(file, 80, 80)), bytesOf(test::writeBmp(file, 8, 8)), jpeg.getMemoryBlock()};
    }

    bool run(const juce::MemoryBlock& input) override
    {
        // The bounds are read separately because that reader has to cope with any bytes by itself,
        // whatever the full decoder makes of them.
        zor::readImageBounds(write(file, input));
        return zor::decodeImage(file).isValid();
    }

    const juce::File file = test::scratchFile("bank.png");
};

/** The settings file, as a new processor reads it and plays with it. */
struct SettingsTarget : Target
{
    std::vector<juce::MemoryBlock> makeSeeds() override
    {
        test::Instrument instrument;
        for (int setting = 0; setting < kNumSettings; ++setting)
            instrument.settings().set(static_cast<Setting>(setting), 1);
        // Read while the instrument still exists, so the seed relies on each set having reached
        // the file, not on a save at the end.
        return {bytesOf(file)};
    }

    bool run(const juce::MemoryBlock& input) override
    {
        // The file has to be in place before the instrument is built, as that is when the settings
        // are read.
        write(file, input);
        test::Instrument instrument;
        instrument.set(Param::mixerVmoxLevel, 0.8f);
        playNote(instrument, 0.02);

        const auto setAside = file.getSiblingFile("settings-damaged.xml");
        // A file set aside is the sign of a refusal. It is looked for before it is deleted, and
        // deleted so that the next input isn't taken for damaged too.
        const bool wasRead = !setAside.exists();
        setAside.deleteFile();
        return wasRead;
    }

    const juce::File file = ZOR_ModelManager::getSettingsFile();
};

/** A sample's analysis file, as far as into its entry in the browser. */
struct AnalysisTarget : Target
{
    using Result = SampleBrowserTags::AnalysisResult;

    std::vector<juce::MemoryBlock> makeSeeds() override
    {
        const Result result{"808", {"Dark", "Soft"}, std::vector(zor::kNumBars, 0.5f), {0xff3a71ff}, 1.25};
        require(SampleBrowserTags::AnalysisFile::write(folder, record, {}, result).wasOk(), "an analysis is saved");
        return {bytesOf(file)};
    }

    bool run(const juce::MemoryBlock& input) override
    {
        // A sample without a file has the same size and time in every run, so the corpus stays valid.
        write(file, input);
        const auto result = SampleBrowserTags::AnalysisFile::read(folder, record.uuid, {});
        if (!result)
            return false;

        // A file that was accepted must hold usable values. NaN fails the test of the bars as
        // well, since its comparisons are false.
        require(std::isfinite(result->seconds), "the length is finite");
        require(std::ranges::all_of(result->bars, [](float bar) { return bar >= 0.0f && bar <= 1.0f; }),
                "the bars fit their row");
        zor::BrowserEntry(record).learn(result->seconds, std::make_shared<Result>(*result));
        return true;
    }

    const ZOR_SampleDescriptor record{.uuid = "input"};
    // The name has to be the record's uuid with .json, because the analysis is looked up by folder
    // and uuid, not by this path.
    const juce::File file = test::scratchFile("input.json"), folder = file.getParentDirectory();
};

/** The library's database, as a start opens it: when it is damaged, it is set aside, and what can still be read
    from it comes over into a new one. */
struct LibraryTarget : Target
{
    std::vector<juce::MemoryBlock> makeSeeds() override
    {
        auto& store = *ZOR_PersistentStore::getInstance();
        // Forty rows with every second one a favourite, all of them recent, give the file content
        // in several tables for the fuzzer to damage.
        for (int number = 0; number < 40; ++number)
        {
            const ZOR_SampleDescriptor record{.name = "s" + juce::String(number),
                                              .local_path = "/Imported/Kicks/s" + juce::String(number) + ".wav",
                                              .hash = "h",
                                              .uuid = juce::Uuid().toDashedString(),
                                              .detectedPitch = 55.0,
                                              .primaryTag = "Kicks"};
            require(store.insertSampleRow(record).wasOk(), "a row is saved");
            std::ignore = store.setFavourite(record.uuid, number % 2 == 0);
            std::ignore = store.touchRecent(record);
        }
        require(store.addTag("Kicks").wasOk(), "a tag is saved");
        // Closes the database, so that the file is complete when its bytes are taken, and lets the
        // next getInstance open it anew.
        ZOR_PersistentStore::deleteInstance();
        return {bytesOf(file)};
    }

    bool run(const juce::MemoryBlock& input) override
    {
        // No store may be open at this point, or the input would be written under a live database.
        // Both makeSeeds and run therefore end with deleteInstance.
        write(file, input);
        std::ignore = ZOR_PersistentStore::getInstance()->readAllSamples();
        ZOR_PersistentStore::deleteInstance();

        const bool wasRead = !file.getSiblingFile("Quarvo-damaged.db").exists();
        // Removes the database, the damaged copy and whatever else was made under that name, so
        // that the next input starts alone. The notices are taken and dropped for the same reason.
        for (const auto& made : file.getParentDirectory().findChildFiles(juce::File::findFiles, false, "Quarvo*"))
            made.deleteFile();
        std::ignore = zor::takeNotices();
        return wasRead;
    }

    const juce::File file = ZOR_FileManager::getInstance()->getDatabaseFile();
};

// Gives the table a plain function for each kind, so a target and the instrument it may hold are
// built only when that kind is chosen.
template <typename Kind>
std::unique_ptr<Target> create()
{
    return std::make_unique<Kind>();
}

// The names are also the values of QUARVO_FUZZ_TARGET and the fixture folders that ReplayTest
// reads, so renaming one means changing those with it.
constexpr TargetKind kKinds[] = {{"preset", create<PresetTarget>},     {"pack", create<PackTarget>},
                                 {"decoder", create<DecoderTarget>},   {"audio", create<AudioTarget>},
                                 {"cover", create<CoverTarget>},       {"settings", create<SettingsTarget>},
                                 {"analysis", create<AnalysisTarget>}, {"library", create<LibraryTarget>}};
} // namespace

// The span refers to a table of static lifetime, so callers may keep it.
std::span<const TargetKind> targetKinds()
{
    return kKinds;
}
} // namespace fuzz
