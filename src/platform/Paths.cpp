/*
 * Builds paths from names and compares places on disk. Names are joined as plain text through one
 * helper, while questions of identity go to the file system, since two different paths can lead to
 * one entry. No state is kept and no name is claimed, so an answer about the disk holds only for
 * the moment it was asked.
 */
#include "platform/Paths.h"

#include <sys/stat.h>

#include <climits>
#include <filesystem>

namespace zor
{
namespace
{
constexpr size_t kMaxNameBytes = NAME_MAX; ///< of one file's or folder's name, on every file system that we meet

juce::File append(const juce::File& folder, const juce::String& step)
{
    return juce::File::createFileWithoutCheckingPath(juce::File::addTrailingSeparator(folder.getFullPathName()) + step);
}
} // namespace

std::optional<juce::File> containedChild(const juce::File& folder, const juce::String& relativePath)
{
    auto result = folder;
    for (const auto& step : juce::StringArray::fromTokens(relativePath, "/", {}))
    {
        if (step == "..")
            return std::nullopt;
        // Empty steps come from leading, doubled or trailing slashes, so "/a//./b" gives a/b below
        // the folder.
        if (step.isNotEmpty() && step != ".")
            result = append(result, step);
    }
    return result;
}

juce::File childNamed(const juce::File& folder, const juce::String& name)
{
    const bool namesNoEntry = name.isEmpty() || name == "." || name == "..";
    return append(folder, namesNoEntry ? "_" : name.replaceCharacters("/\\", "__"));
}

bool nameIsTaken(const juce::File& file)
{
    struct stat status = {};
    return ::lstat(file.getFullPathName().toRawUTF8(), &status) == 0;
}

juce::File numberedName(const juce::File& file, int number)
{
    // A name that is long already gives up characters at its end, so that the number finds room.
    const auto ending = " (" + juce::String(number) + ")" + file.getFileExtension();
    auto stem = file.getFileNameWithoutExtension();
    // The limit counts bytes, but whole characters are dropped, so no UTF-8 sequence is split.
    // With a limit of 255, "(2)" and ".wav" with the space before them take 8 bytes and leave 247
    // for the stem.
    while (stem.isNotEmpty() && stem.getNumBytesAsUTF8() + ending.getNumBytesAsUTF8() > kMaxNameBytes)
        stem = stem.dropLastCharacters(1);
    return append(file.getParentDirectory(), stem + ending);
}

juce::File freeName(const juce::File& wanted, const std::function<bool(const juce::File&)>& isReserved)
{
    auto candidate = wanted;
    // Each number is put on `wanted`, not on the last candidate, which would pile up as "name (2)
    // (3)".
    for (int number = 2; nameIsTaken(candidate) || (isReserved && isReserved(candidate)); ++number)
        candidate = numberedName(wanted, number);
    return candidate;
}

bool isSameEntry(const juce::File& first, const juce::File& second)
{
    struct stat one = {};
    struct stat other = {};
    // Equal paths match even when nothing exists there; otherwise both must exist. Inode numbers
    // are unique only within one device, so both are compared.
    return first == second || (::stat(first.getFullPathName().toRawUTF8(), &one) == 0 &&
                               ::stat(second.getFullPathName().toRawUTF8(), &other) == 0 &&
                               one.st_dev == other.st_dev && one.st_ino == other.st_ino);
}

juce::File canonicalFile(const juce::File& file)
{
    std::error_code error;
    const auto path = std::filesystem::weakly_canonical(file.getFullPathName().toStdString(), error);
    return error ? file : juce::File::createFileWithoutCheckingPath(juce::String(path.string()));
}

bool foldersOverlap(const juce::File& first, const juce::File& second)
{
    const auto holds = [](const juce::File& outer, juce::File inner)
    {
        // Climbs from `inner` towards the root, which is its own parent and so ends the loop.
        while (!isSameEntry(inner, outer) && inner != inner.getParentDirectory())
            inner = inner.getParentDirectory();
        return isSameEntry(inner, outer);
    };
    // Links are resolved first, because the parent in a link's path is not the parent of the
    // folder it leads to.
    const auto one = canonicalFile(first);
    const auto other = canonicalFile(second);
    return holds(one, other) || holds(other, one);
}

juce::String pathBelow(const juce::File& folder, const juce::File& file)
{
    // The separator at the end keeps "/a/bc" from counting as below "/a/b".
    const auto start = juce::File::addTrailingSeparator(folder.getFullPathName());
    return file.getFullPathName().startsWith(start) ? file.getFullPathName().substring(start.length()) : juce::String();
}

juce::File counterpartIn(const juce::File& newFolder, const juce::File& file, const juce::File& oldFolder)
{
    return append(newFolder, pathBelow(oldFolder, file));
}
} // namespace zor
