#include "presets/packs/BankExportManager.h"

#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "platform/ImageDecoding.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"
#include "platform/ScratchFolder.h"
#include "presets/BinaryXml.h"
#include "presets/PresetFiles.h"
#include "presets/PresetManager.h"
#include "presets/packs/BankFiles.h"
#include "presets/packs/PackContents.h"
#include "presets/packs/PackSamples.h"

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

PackOutcome ZOR_BankExportManager::exportPackFile(const juce::String& bank, const juce::File& packFile)
{
    const zor::ScratchFolder scratch(ZOR_FileManager::getInstance()->getTempFolder());
    if (!scratch.wasMade())
        return {PackResult::noTempFolder, bank};

    auto contents = zor::collectPackFiles(bank);
    if (!contents.hasPresets)
        return {PackResult::noPresets, bank};

    const auto manifestFile = scratch.folder.getChildFile(zor::kManifestName);
    contents.entries.push_back({manifestFile, zor::kManifestName});

    // A pack that an instance was writing when it died is of no use to anyone. The folder is the user's, so what goes
    // is only what the journal names.
    const auto& drafts = ZOR_FileManager::getInstance()->drafts;
    drafts.sweep();
    const bool written = zor::writeDataSafely(manifestFile, zor::copyXmlToBinary(*contents.manifest.toXml())).wasOk() &&
                         zor::writeArchive(packFile, contents.entries, &drafts);
    return {written ? PackResult::exported : PackResult::packNotWritten, bank, packFile};
}

PackOutcome ZOR_BankExportManager::importPackFile(const juce::File& packFile)
{
    const zor::ScratchFolder scratch(ZOR_FileManager::getInstance()->getTempFolder());
    if (!scratch.wasMade())
        return {PackResult::importFailed};

    // A file that is read whole must be no larger than any of its kind can be; audio is copied, and the disk bounds it.
    const auto entryLimit = [](const juce::String& path)
    { return path == zor::kManifestName ? std::optional(zor::kMaxBlockFileBytes) : zor::maxBytesOfBankFile(path); };
    const auto unpacking =
        zor::unpackArchive(packFile, scratch.folder, scratch.folder.getBytesFreeOnVolume(), entryLimit);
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

    return install(zor::Manifest::fromXml(*root), scratch.folder);
}

PackOutcome ZOR_BankExportManager::install(const zor::Manifest& manifest, const juce::File& unpackedFolder)
{
    const auto& name = manifest.packName;
    if (!zor::isValidBankName(name) || ZOR_PersistentStore::getInstance()->addTag(name).failed())
        return {PackResult::importFailed, name};

    if (!makeSampleFolder(name))
        return {PackResult::noSampleFolder, name};

    const bool samplesComplete = std::ranges::all_of(manifest.samples, [&](const auto& sample)
                                                     { return zor::importPackSample(sample, unpackedFolder); });
    const auto renamedPresets = samplesComplete ? zor::copyBankFiles(unpackedFolder, name) : std::nullopt;
    if (renamedPresets)
        copyThirdPartyFiles(unpackedFolder);

    // After a failure too, so that the lists show what did arrive.
    processor.getSampleManager().reloadSamples();
    processor.getPresetManager().scanPresets();
    if (!renamedPresets)
        return {PackResult::importFailed, name};
    return {.result = PackResult::imported, .packName = name, .renamedPresets = *renamedPresets};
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
