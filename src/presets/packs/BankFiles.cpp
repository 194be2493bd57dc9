#include "presets/packs/BankFiles.h"

#include "platform/Paths.h"
#include "platform/SafeWrite.h"
#include "presets/BinaryXml.h"
#include "presets/Preset.h"
#include "presets/PresetFiles.h"
#include "presets/PresetXml.h"
#include "presets/packs/BankExportManager.h"

namespace zor
{
namespace
{
constexpr auto kBankFileExtensions = "tesm;qvoz;bmp;png";
constexpr auto kPresetFileExtensions = "tesm;qvoz";

// An uncompressed image of 4096 x 4096 pixels, the largest that is decoded, has 64 MiB; a cover has some 10 kB.
constexpr juce::int64 kMaxImageFileBytes = 64 << 20;

/** The bytes that a file of the pack has in the bank under the name of `target`. A preset that is listed carries
    its name inside, so one that comes in under a new name is renamed there too, as a renamed preset is. */
juce::MemoryBlock contentsAs(const juce::File& file, const juce::File& target)
{
    if (target.getFileName() != file.getFileName() && file.hasFileExtension(kPresetExtension))
    {
        if (const auto root = readXmlFromBinary(file))
        {
            setPresetName(*root, target.getFileNameWithoutExtension());
            return copyXmlToBinary(*root);
        }
    }
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

/** Whether two presets are the same but for the favourite mark, which the user gives a bank's presets. */
bool isSamePreset(const juce::File& file, const juce::MemoryBlock& bytes)
{
    const auto mine = readXmlFromBinary(file);
    const auto theirs = readXmlFromBinary(bytes.getData(), bytes.getSize());
    if (mine == nullptr || theirs == nullptr)
        return false;

    setPresetFavourite(*mine, false);
    setPresetFavourite(*theirs, false);
    return mine->isEquivalentTo(theirs.get(), true);
}

/** Whether `file` is a file in its own right, and no link, that holds these bytes, or the same preset. */
bool holds(const juce::File& file, const juce::MemoryBlock& bytes)
{
    if (!file.existsAsFile() || file.isSymbolicLink())
        return false;

    juce::MemoryBlock contents;
    if (file.getSize() == static_cast<juce::int64>(bytes.getSize()) && file.loadFileAsData(contents) &&
        contents == bytes)
        return true;
    return file.hasFileExtension(kPresetFileExtensions) && isSamePreset(file, bytes);
}

enum class Placed
{
    asItsOwn,
    underANewName,
    notAtAll, ///< it is there already, or the bank keeps its own cover
    failed
};

/** Writes the pack's file under the first free name, unless one of the names before it holds its bytes already. */
Placed place(const juce::File& file, const juce::File& wanted)
{
    if (wanted.getFileName() == kBankImageName && nameIsTaken(wanted))
        return Placed::notAtAll;

    auto candidate = wanted;
    auto contents = contentsAs(file, candidate);
    for (int number = 2; nameIsTaken(candidate); ++number)
    {
        if (holds(candidate, contents))
            return Placed::notAtAll;
        candidate = numberedName(wanted, number);
        contents = contentsAs(file, candidate);
    }
    if (writeDataSafely(candidate, contents, IfExists::fail).failed())
        return Placed::failed;
    return candidate == wanted ? Placed::asItsOwn : Placed::underANewName;
}
} // namespace

std::optional<juce::int64> maxBytesOfBankFile(const juce::String& path)
{
    const juce::File file = juce::File::createFileWithoutCheckingPath("/" + path);
    if (!file.hasFileExtension(kBankFileExtensions))
        return std::nullopt;
    return file.hasFileExtension(kPresetFileExtensions) ? kMaxBlockFileBytes : kMaxImageFileBytes;
}

std::optional<int> copyBankFiles(const juce::File& unpackedFolder, const juce::String& bank)
{
    if (createBank(bank).failed())
        return std::nullopt;

    int renamed = 0;
    for (const auto& file : unpackedFolder.findChildFiles(juce::File::findFiles, false))
    {
        if (!file.hasFileExtension(kBankFileExtensions))
            continue;

        const auto placed = place(file, childNamed(bankFolder(bank), file.getFileName()));
        if (placed == Placed::failed)
            return std::nullopt;
        if (placed == Placed::underANewName && file.hasFileExtension(kPresetFileExtensions))
            ++renamed;
    }
    return renamed;
}
} // namespace zor
