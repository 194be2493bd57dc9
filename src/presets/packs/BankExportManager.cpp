#include "presets/packs/BankExportManager.h"

#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "platform/ImageDecoding.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"
#include "platform/ScratchFolder.h"
#include "platform/Threads.h"
#include "presets/BinaryXml.h"
#include "presets/PresetFiles.h"
#include "presets/PresetManager.h"
#include "presets/packs/BankFiles.h"
#include "presets/packs/PackContents.h"
#include "presets/packs/PackSamples.h"

#include <map>

namespace
{
constexpr auto kOtherPackExtension = ".qvozpack";
constexpr auto kThirdPartyFolder = "ThirdParty";
const juce::Rectangle kBankImageBounds{80, 80};

bool makeSampleFolder(const juce::String& packName)
{
    const auto folder = zor::childNamed(ZOR_FileManager::getInstance()->libraryFolder, packName);
    return folder.createDirectory().wasOk() && folder.isDirectory();
}

/** Nothing here needs these files, so one that cannot be copied does not fail the import. */
void copyThirdPartyFiles(const juce::File& unpackedFolder)
{
    const auto& dataFolder = ZOR_FileManager::getInstance()->dataFolder;
    for (const auto& file : unpackedFolder.getChildFile(kThirdPartyFolder).findChildFiles(juce::File::findFiles, true))
        if (const auto target = zor::containedChild(dataFolder, file.getRelativePathFrom(unpackedFolder)))
            std::ignore = zor::copyFileSafely(file, *target, zor::IfExists::replace);
}

/** Has the pack read each file by a second name in `folder` where the system gives one, so that the window can
    rename, save over or delete the bank's files while the pack is written. */
void holdFiles(std::vector<zor::ArchiveEntry>& entries, const juce::File& folder)
{
    int index = 0;
    for (auto& entry : entries)
        if (const auto held = folder.getChildFile(juce::String(index++)); zor::linkFile(entry.source, held))
            entry.source = held;
}
} // namespace

bool zor::isPackFile(const juce::File& file)
{
    const auto extension = file.getFileExtension();
    return file.existsAsFile() && (extension == kPackExtension || extension == kOtherPackExtension);
}

juce::File zor::bankImageFile(const juce::String& bank)
{
    return bankFolder(bank).getChildFile(kBankImageName);
}

ZOR_BankExportManager::ZOR_BankExportManager(ZOR_ProcessorInterface& owner) : Thread("Quarvo Pack"), processor(owner) {}

ZOR_BankExportManager::~ZOR_BankExportManager()
{
    progress.cancel();
    stopThread(zor::kWaitForever);
    cancelPendingUpdate();
}

PackOutcome ZOR_BankExportManager::exportPackFile(const juce::String& bank, const juce::File& packFile)
{
    zor::PackProgress unwatched;
    return exportPackFile(bank, packFile, unwatched);
}

PackOutcome ZOR_BankExportManager::exportPackFile(const juce::String& bank, const juce::File& packFile,
                                                  zor::PackProgress& watch)
{
    const zor::ScratchFolder scratch(ZOR_FileManager::getInstance()->getTempFolder());
    if (!scratch.wasMade())
        return {PackResult::noTempFolder, bank};

    if (!watch.enterStage(zor::PackStage::gathering, 0))
        return {PackResult::exportStopped, bank};
    auto contents = zor::collectPackFiles(bank);
    if (!contents.hasPresets)
        return {PackResult::noPresets, bank};

    // The pack is the bank as the export found it.
    holdFiles(contents.entries, scratch.folder);

    const auto manifestFile = scratch.folder.getChildFile(zor::kManifestName);
    contents.entries.push_back({manifestFile, zor::kManifestName});

    // A pack that an instance was writing when it died is of no use to anyone. The folder is the user's, so what goes
    // is only what the journal names.
    const auto& drafts = ZOR_FileManager::getInstance()->drafts;
    drafts.sweep();
    const bool written = zor::writeDataSafely(manifestFile, zor::copyXmlToBinary(*contents.manifest.toXml())).wasOk() &&
                         zor::writeArchive(packFile, contents.entries, watch, &drafts);
    // A cancel that came once the pack was complete came too late.
    if (!written && watch.isCancelled())
        return {PackResult::exportStopped, bank};
    return {written ? PackResult::exported : PackResult::packNotWritten, bank, packFile};
}

PackOutcome ZOR_BankExportManager::importPackFile(const juce::File& packFile)
{
    zor::PackProgress unwatched;
    auto imported = unpackAndInstall(packFile, unwatched);
    takeIntoLists();
    return imported;
}

bool ZOR_BankExportManager::startExport(const juce::String& bank, const juce::File& packFile)
{
    return start(Run::exporting, bank, [this, bank, packFile] { return exportPackFile(bank, packFile, progress); });
}

bool ZOR_BankExportManager::startImport(const juce::File& packFile)
{
    return start(Run::importing, packFile.getFileNameWithoutExtension(),
                 [this, packFile] { return unpackAndInstall(packFile, progress); });
}

bool ZOR_BankExportManager::start(Run kind, const juce::String& name, std::function<PackOutcome()> work)
{
    if (current != Run::none)
        return false;

    // The last run set its outcome just before its thread ended.
    waitForThreadToExit(zor::kWaitForever);
    current = kind;
    runName = name;
    progress.reset();
    job = std::move(work);
    outcome.reset();
    outcomeIsReady = false;
    if (!startThread(Priority::normal))
    {
        current = Run::none;
        return false;
    }
    sendMessage({MessageType::packRunChanged}, SendMode::post);
    return true;
}

void ZOR_BankExportManager::run()
{
    outcome = job();
    triggerAsyncUpdate();
}

void ZOR_BankExportManager::handleAsyncUpdate()
{
    waitForThreadToExit(zor::kWaitForever);
    takeIntoLists();

    progress.finish();
    outcomeIsReady = true;
    sendMessage({MessageType::packRunChanged}, SendMode::post);
}

std::optional<PackOutcome> ZOR_BankExportManager::takeOutcome()
{
    if (!outcomeIsReady)
        return std::nullopt;

    current = Run::none;
    outcomeIsReady = false;
    progress.reset();
    return std::exchange(outcome, std::nullopt);
}

PackOutcome ZOR_BankExportManager::unpackAndInstall(const juce::File& packFile, zor::PackProgress& watch)
{
    const zor::ScratchFolder scratch(ZOR_FileManager::getInstance()->getTempFolder());
    if (!scratch.wasMade())
        return {PackResult::importFailed};

    // A file that is read whole must be no larger than any of its kind can be; audio is copied, and the disk bounds it.
    const auto entryLimit = [](const juce::String& path)
    { return path == zor::kManifestName ? std::optional(zor::kMaxBlockFileBytes) : zor::maxBytesOfBankFile(path); };
    const auto unpacking =
        zor::unpackArchive(packFile, scratch.folder, scratch.folder.getBytesFreeOnVolume(), watch, entryLimit);
    if (unpacking.result == zor::Unpacked::stopped)
        return {PackResult::importStopped};
    if (unpacking.result == zor::Unpacked::sharedName)
        return {.result = PackResult::twoFilesOfOneName, .sharedName = unpacking.sharedName};
    if (unpacking.result != zor::Unpacked::completely)
        return {PackResult::importFailed};

    const auto manifestFile = scratch.folder.getChildFile(zor::kManifestName);
    if (!manifestFile.existsAsFile())
        return {PackResult::manifestMissing};

    const auto root = zor::readXmlFromBinary(manifestFile);
    if (root == nullptr)
        return {PackResult::importFailed};

    // What is unpacked is moved into the library, so it has to be on the disk first.
    if (zor::flushFileSystem(scratch.folder).failed())
        return {PackResult::importFailed};

    return install(zor::Manifest::fromXml(*root), scratch.folder, watch);
}

PackOutcome ZOR_BankExportManager::install(const zor::Manifest& manifest, const juce::File& unpackedFolder,
                                           zor::PackProgress& watch)
{
    const auto& name = manifest.packName;
    if (!watch.enterStage(zor::PackStage::adding, std::ssize(manifest.samples)))
        return {PackResult::importStopped};
    hasAddedToLibrary = true;

    if (!zor::isValidBankName(name) || ZOR_PersistentStore::getInstance()->addTag(name).failed())
        return {PackResult::importFailed, name};

    if (!makeSampleFolder(name))
        return {PackResult::noSampleFolder, name};

    // The audio of one entry can serve several samples; the last of them takes it.
    std::map<juce::String, int> usesLeft;
    for (const auto& sample : manifest.samples)
        ++usesLeft[zor::fileNameOf(sample.local_path)];

    const bool samplesComplete = std::ranges::all_of(
        manifest.samples,
        [&](const auto& sample)
        {
            const bool isLastUse = --usesLeft[zor::fileNameOf(sample.local_path)] == 0;
            watch.advance(1);
            return zor::importPackSample(sample, unpackedFolder, isLastUse ? zor::Handover::move : zor::Handover::copy);
        });
    const auto renamedPresets = samplesComplete ? zor::copyBankFiles(unpackedFolder, name) : std::nullopt;
    if (renamedPresets)
        copyThirdPartyFiles(unpackedFolder);

    if (!renamedPresets)
        return {PackResult::importFailed, name};
    return {.result = PackResult::imported, .packName = name, .renamedPresets = *renamedPresets};
}

/** After a failure too, so that the lists show what did arrive. */
void ZOR_BankExportManager::takeIntoLists()
{
    if (!std::exchange(hasAddedToLibrary, false))
        return;

    processor.getSampleManager().reloadSamples();
    processor.getPresetManager().scanPresets();
}

PackOutcome ZOR_BankExportManager::storeBankImage(const juce::String& bank, const juce::File& imageFile)
{
    if (const auto bounds = zor::readImageBounds(imageFile); bounds && *bounds != kBankImageBounds)
        return {PackResult::imageWrongSize, bank};

    const auto image = zor::decodeImage(imageFile);
    if (!image.isValid())
        return {PackResult::imageInvalid, bank};

    if (!zor::bankFolder(bank).isDirectory())
        return {PackResult::noSuchBank, bank};

    const auto writePng = [&](juce::OutputStream& out)
    { return juce::PNGImageFormat().writeImageToStream(image, out); };
    if (zor::writeFileSafely(zor::bankImageFile(bank), writePng).failed())
        return {PackResult::imageNotWritten, bank};

    sendMessage({MessageType::bankImageChanged}, SendMode::post);
    return {PackResult::imageStored, bank};
}
