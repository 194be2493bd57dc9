#include "platform/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

namespace zor
{
namespace
{
namespace fs = std::filesystem;

std::vector<std::pair<std::string, EntryKind>> entriesOf(const juce::File& folder)
{
    std::vector<std::pair<std::string, EntryKind>> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder.getFullPathName().toStdString(), error); entry != fs::directory_iterator();
         entry.increment(error))
    {
        if (entry->is_symlink(error))
            entries.emplace_back(entry->path().string(), EntryKind::link);
        else if (entry->is_directory(error))
            entries.emplace_back(entry->path().string(), EntryKind::folder);
        else if (entry->is_regular_file(error))
            entries.emplace_back(entry->path().string(), EntryKind::file);
    }
    std::ranges::sort(entries);
    return entries;
}

/** A folder as the system knows it, whatever path leads there. */
using FolderId = std::pair<dev_t, ino_t>;

/** Whether `folder` is one not entered before; it counts as entered from now on. */
bool enterOnce(std::set<FolderId>& entered, const juce::File& folder)
{
    struct stat status = {};
    return ::stat(folder.getFullPathName().toRawUTF8(), &status) == 0 && S_ISDIR(status.st_mode) &&
           entered.emplace(status.st_dev, status.st_ino).second;
}

/** Links are followed only when `entered` is given. */
bool walk(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visit,
          std::set<FolderId>* entered)
{
    for (const auto& [path, kind] : entriesOf(folder))
    {
        if (!juce::CharPointer_UTF8::isValidString(path.data(), static_cast<int>(path.size())))
            continue;

        const auto entry = juce::File::createFileWithoutCheckingPath(path);
        if (!visit(entry, kind))
            return false;

        const bool entersIt =
            entered == nullptr ? kind == EntryKind::folder : kind != EntryKind::file && enterOnce(*entered, entry);
        if (entersIt && !walk(entry, visit, entered))
            return false;
    }
    return true;
}
} // namespace

bool walkFolder(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visit)
{
    return walk(folder, visit, nullptr);
}

bool walkFolderThroughLinks(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visit)
{
    std::set<FolderId> entered;
    enterOnce(entered, folder);
    return walk(folder, visit, &entered);
}

void removeFolderIfEmpty(const juce::File& folder)
{
    ::unlink(folder.getChildFile(kFolderViewFileName).getFullPathName().toRawUTF8());
    ::rmdir(folder.getFullPathName().toRawUTF8());
}

bool isCopyOf(const juce::File& copy, const juce::File& original)
{
    struct stat status = {};
    return ::lstat(copy.getFullPathName().toRawUTF8(), &status) == 0 && S_ISREG(status.st_mode) &&
           copy.hasIdenticalContentTo(original);
}

FileStamp stampOf(const juce::File& file)
{
    struct stat status = {};
    if (::stat(file.getFullPathName().toRawUTF8(), &status) != 0)
        return {};

#if JUCE_MAC
    const auto& time = status.st_mtimespec;
#else
    const auto& time = status.st_mtim;
#endif
    // Unsigned, since a file can claim any date at all.
    const auto nanoseconds =
        static_cast<juce::uint64>(time.tv_sec) * std::nano::den + static_cast<juce::uint64>(time.tv_nsec);
    return {status.st_size, static_cast<juce::int64>(nanoseconds)};
}
} // namespace zor
