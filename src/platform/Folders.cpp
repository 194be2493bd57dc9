#include "platform/Folders.h"

#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <set>

namespace zor
{
namespace
{
namespace fs = std::filesystem;

/** In the order of the names. Pipes, devices and names that are not UTF-8 are left out. */
std::vector<std::pair<juce::File, EntryKind>> entriesOf(const juce::File& folder)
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

    std::vector<std::pair<juce::File, EntryKind>> valid;
    for (const auto& [path, kind] : entries)
        if (juce::CharPointer_UTF8::isValidString(path.data(), static_cast<int>(path.size())))
            valid.emplace_back(juce::File::createFileWithoutCheckingPath(path), kind);
    return valid;
}

/** Links into these lead to the processes, devices and kernel of the machine, and through them to everything. */
constexpr std::array kSystemFolders{"/proc", "/sys", "/dev"};

/** Enough for any chain of links that the system itself would follow. */
constexpr int kMostLinksInAChain = 40;

bool isInSystemFolder(const juce::File& file)
{
    const auto& path = file.getFullPathName();
    return std::ranges::any_of(kSystemFolders, [&](const char* system)
                               { return path == system || path.startsWith(juce::String(system) + "/"); });
}

/** Whether the path, or any link on the way from it, leads into a system folder. "/proc/1/cwd" resolves to a folder
    that lies elsewhere, and the way there passes through the process table. */
bool leadsIntoSystemFolder(const juce::File& entry)
{
    auto step = entry;
    for (int hop = 0; hop < kMostLinksInAChain && step.isSymbolicLink(); ++hop)
    {
        step = step.getLinkedTarget();
        if (isInSystemFolder(step))
            return true;
    }
    return isInSystemFolder(canonicalFile(entry));
}

struct Target
{
    EntryId id;
    bool isFolder;
};

/** What a path leads to, when that is a file or a folder. */
std::optional<Target> targetOf(const juce::File& entry)
{
    struct stat status = {};
    if (::stat(entry.getFullPathName().toRawUTF8(), &status) != 0 ||
        !(S_ISDIR(status.st_mode) || S_ISREG(status.st_mode)))
        return std::nullopt;
    return Target{{status.st_dev, status.st_ino}, S_ISDIR(status.st_mode)};
}

bool walkWithoutLinks(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visit)
{
    for (const auto& [entry, kind] : entriesOf(folder))
        if (!visit(entry, kind) || (kind == EntryKind::folder && !walkWithoutLinks(entry, visit)))
            return false;
    return true;
}

/** Each folder's own contents first, then what its links lead to, breadth first, so that a file that lies in the
    scanned folder is known by its own path, and one that only links reach by the fewest of them. */
class WalkThroughLinks
{
public:
    WalkThroughLinks(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visitEntry)
        : root(folder), visit(visitEntry)
    {
        for (auto around = canonicalFile(folder);; around = around.getParentDirectory())
        {
            if (const auto target = targetOf(around))
                folderAndItsParents.insert(target->id);
            if (around == around.getParentDirectory())
                break;
        }
    }

    bool run()
    {
        const auto target = targetOf(root);
        if (!target || !target->isFolder || leadsIntoSystemFolder(root))
            return true;

        entered.insert(target->id);
        if (!walkContents(root))
            return false;

        while (!links.empty())
        {
            const auto link = links.front();
            links.pop_front();
            if (!follow(link))
                return false;
        }
        return true;
    }

private:
    bool walkContents(const juce::File& folder)
    {
        for (const auto& [entry, kind] : entriesOf(folder))
        {
            if (kind == EntryKind::link)
            {
                links.push_back(entry);
                continue;
            }

            // A dropped "/" holds them as folders of its own.
            const auto target = targetOf(entry);
            if (!target || (kind == EntryKind::folder && isInSystemFolder(entry)) ||
                !(kind == EntryKind::folder ? entered : files).insert(target->id).second)
                continue;
            if (!visit(entry, kind) || (kind == EntryKind::folder && !walkContents(entry)))
                return false;
        }
        return true;
    }

    bool follow(const juce::File& link)
    {
        const auto target = targetOf(link);
        if (!target)
            return true;
        if (!target->isFolder)
            return !files.insert(target->id).second || visit(link, EntryKind::file);

        const bool leadsOut = folderAndItsParents.contains(target->id) || leadsIntoSystemFolder(link);
        if (leadsOut || !entered.insert(target->id).second)
            return true;
        return visit(link, EntryKind::folder) && walkContents(link);
    }

    const juce::File root;
    const std::function<bool(const juce::File&, EntryKind)>& visit;
    std::set<EntryId> folderAndItsParents, entered, files;
    std::deque<juce::File> links;
};
} // namespace

bool walkFolder(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visit)
{
    return walkWithoutLinks(folder, visit);
}

bool walkFolderThroughLinks(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visit)
{
    return WalkThroughLinks(folder, visit).run();
}

std::optional<EntryId> idOf(const juce::File& file)
{
    const auto target = targetOf(file);
    return target ? std::optional(target->id) : std::nullopt;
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
