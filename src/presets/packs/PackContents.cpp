#include "presets/packs/PackContents.h"

#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "platform/SafeWrite.h"
#include "presets/BinaryXml.h"
#include "presets/PresetFiles.h"
#include "presets/PresetXml.h"

#include <map>
#include <set>

namespace zor
{
namespace
{
/** Gives each file one name in the archive, and no two files the same, even to a file system that ignores case. */
class EntryNames
{
public:
    const juce::String& nameFor(const juce::File& file)
    {
        const auto [entry, isNew] = names.try_emplace(file);
        if (isNew)
            entry->second = takeName(file);
        return entry->second;
    }

private:
    juce::String takeName(const juce::File& file)
    {
        // An importer takes "\" for a folder's end.
        const auto stem = file.getFileNameWithoutExtension().replaceCharacter('\\', '_');
        auto name = stem + file.getFileExtension();
        for (int number = 2; !taken.insert(name.toLowerCase()).second; ++number)
            name = stem + " (" + juce::String(number) + ")" + file.getFileExtension();
        return name;
    }

    std::map<juce::File, juce::String> names;
    std::set<juce::String> taken{kManifestName};
};

std::optional<ZOR_SampleDescriptor> findSampleOf(const juce::File& presetFile)
{
    const auto root = readXmlFromBinary(presetFile);
    const auto uuid = root != nullptr ? findSampleUuid(*root) : std::nullopt;
    auto sample = uuid ? ZOR_PersistentStore::getInstance()->findSampleRow(*uuid) : std::nullopt;
    return sample && ZOR_SampleManager::getSampleFile(*sample).existsAsFile() ? sample : std::nullopt;
}

/** A factory sample keeps its place in the library. Any other is filed under the pack's name where it arrives. */
ZOR_SampleDescriptor asSampleOfPack(ZOR_SampleDescriptor sample, const juce::String& bank,
                                    const juce::String& entryName)
{
    if (sample.source == kFactorySource)
    {
        sample.setStoredPath(withFileName(sample.local_path, entryName));
    }
    else
    {
        sample.source = kSoundDesignerSource;
        sample.primaryTag = bank;
        sample.setStoredPath("/" + bank + "/" + entryName);
    }
    return sample;
}
} // namespace

PackContents collectPackFiles(const juce::String& bank)
{
    const auto folder = bankFolder(bank);
    auto files = folder.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::noCycles);
    files.removeIf([](const juce::File& file) { return isDraft(file); });
    files.sort();

    // The bank's own files choose first, so that its cover and its presets keep their names.
    EntryNames names;
    for (const auto& file : files)
        if (file.getParentDirectory() == folder)
            names.nameFor(file);

    PackContents contents{{}, {bank}};
    std::set<juce::File> added;
    const auto add = [&](const juce::File& file)
    {
        if (added.insert(file).second)
            contents.entries.push_back({file, names.nameFor(file)});
    };

    for (const auto& file : files)
    {
        const bool isPreset = file.getFileExtension() == kPresetExtension;
        contents.hasPresets |= isPreset;

        if (const auto sample = isPreset ? findSampleOf(file) : std::nullopt)
        {
            const auto audio = ZOR_SampleManager::getSampleFile(*sample);
            add(audio);
            contents.manifest.samples.push_back(asSampleOfPack(*sample, bank, names.nameFor(audio)));
        }
        add(file);
    }
    return contents;
}
} // namespace zor
