/*
 * Finds presets and banks below the presets folder and changes them there. Paths are built from a
 * bank and a preset name, and each change to a preset reads the whole block, edits its XML and
 * writes it all back. Failures come back as a result with a message, except in the scan, which
 * passes over files that it cannot read.
 */
#include "presets/PresetFiles.h"

#include "library/FileManager.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"
#include "presets/BinaryXml.h"
#include "presets/PresetXml.h"

#include <algorithm>
#include <tuple>

namespace zor
{
namespace
{
// The dot is among them, so a name can neither bring its own extension nor be "..".
constexpr auto kIllegalNameCharacters = R"(*."/\[]:;|=,)";
constexpr auto kUnreadablePreset = "The preset's file is missing or damaged";

const juce::File& presetsFolder()
{
    return ZOR_FileManager::getInstance()->presetsFolder;
}

std::vector<juce::File> findPresetFilesInOrder()
{
    // The file name, the bank and the whole path: made once, since the sort compares them many times.
    std::vector<std::tuple<juce::String, juce::String, juce::File>> entries;
    for (const auto& file : presetsFolder().findChildFiles(
             juce::File::findFiles, true, juce::String("*") + kPresetExtension, juce::File::FollowSymlinks::noCycles))
        entries.emplace_back(file.getFileName(), file.getParentDirectory().getFileName(), file);
    // Tuples compare field by field, so "Bass" in bank A comes before "Bass" in bank B, and both
    // before "Lead" in A.
    std::ranges::sort(entries, std::less{});

    std::vector<juce::File> files;
    files.reserve(entries.size());
    for (const auto& entry : entries)
        files.push_back(std::get<juce::File>(entry));
    return files;
}
} // namespace

NameCheck checkPresetName(const juce::String& name)
{
    if (name.isEmpty())
        return NameCheck::empty;
    return name.containsAnyOf(kIllegalNameCharacters) ? NameCheck::illegalCharacters : NameCheck::fine;
}

bool isValidBankName(const juce::String& name)
{
    // A file name holds no path separator, so a name like "a/b" can never equal it and is refused.
    return bankFolder(name).getFileName() == name;
}

juce::File bankFolder(const juce::String& bank)
{
    return childNamed(presetsFolder(), bank);
}

juce::File presetFile(const juce::String& name, const juce::String& bank)
{
    return childNamed(bankFolder(bank), name + kPresetExtension);
}

juce::Result createBank(const juce::String& name)
{
    if (!isValidBankName(name))
        return juce::Result::fail("A folder cannot have this name");

    // The framework reports success when a file is in the way.
    const auto folder = bankFolder(name);
    const auto made = folder.createDirectory();
    return made.failed() || folder.isDirectory() ? made : juce::Result::fail("A file has this name");
}

std::vector<ZOR_Preset> findPresets()
{
    std::vector<ZOR_Preset> presets;
    for (const auto& file : findPresetFilesInOrder())
    {
        if (const auto root = readXmlFromBinary(file))
        {
            // The empty fields override the defaults of the record, which would call it "Untitled"
            // and generate a uuid that is not in the file.
            presets.push_back(
                {.file = file, .name = {}, .uuid = {}, .version = {}, .bank = file.getParentDirectory().getFileName()});
            readPresetInfo(presets.back(), *root);
        }
    }
    return presets;
}

juce::Result writeFavourite(const juce::File& file, bool favourite)
{
    const auto root = readXmlFromBinary(file);
    if (root == nullptr)
        return juce::Result::fail(kUnreadablePreset);

    setPresetFavourite(*root, favourite);
    return writeDataSafely(file, copyXmlToBinary(*root));
}

juce::Result renamePresetFile(ZOR_Preset& preset, const juce::String& newName)
{
    if (checkPresetName(newName) != NameCheck::fine)
        return juce::Result::fail(kIllegalPresetName);

    const auto root = readXmlFromBinary(preset.file);
    if (root == nullptr)
        return juce::Result::fail(kUnreadablePreset);

    const auto target = childNamed(preset.file.getParentDirectory(), newName + kPresetExtension);
    // On Windows and macOS juce::File compares paths without regard to case, so going from "bass"
    // to "Bass" does not count as a move there, and the preset's own file is not taken for another
    // one in the way.
    const bool moves = target != preset.file;
    if (moves && nameIsTaken(target))
        return juce::Result::fail("The bank already has a preset of this name");

    // The old file goes only once the new one is complete.
    setPresetName(*root, newName);
    if (auto written = writeDataSafely(target, copyXmlToBinary(*root), moves ? IfExists::fail : IfExists::replace);
        written.failed())
        return written;

    if (moves && !preset.file.deleteFile())
    {
        // Takes the new copy back, since otherwise the bank would hold the preset twice. The
        // caller's record still names the old file, as it changes only after the last step that
        // can fail.
        target.deleteFile();
        return juce::Result::fail("The old file could not be removed");
    }

    preset.name = newName;
    preset.file = target;
    return juce::Result::ok();
}
} // namespace zor
