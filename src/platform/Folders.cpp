#include "platform/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
} // namespace

bool walkFolder(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visit)
{
    for (const auto& [path, kind] : entriesOf(folder))
    {
        if (!juce::CharPointer_UTF8::isValidString(path.data(), static_cast<int>(path.size())))
            continue;

        const auto entry = juce::File::createFileWithoutCheckingPath(path);
        if (!visit(entry, kind) || (kind == EntryKind::folder && !walkFolder(entry, visit)))
            return false;
    }
    return true;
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
