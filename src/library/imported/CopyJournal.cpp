#include "library/imported/CopyJournal.h"

#include "library/FileManager.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <utility>

namespace zor
{
namespace
{
constexpr auto kJournalName = "Relocating.txt";
constexpr auto kFolder = "folder";
constexpr auto kCopy = "copy";
constexpr auto kFile = "file";
constexpr auto kMoved = "moved";

juce::File journalFile()
{
    return ZOR_FileManager::getInstance()->dataFolder.getChildFile(kJournalName);
}

bool isBelowOrIs(const juce::File& file, const juce::File& folder)
{
    return file == folder || file.isAChildOf(folder);
}

struct Entry
{
    juce::String kind;
    juce::File file, source;
};

/** Nothing for a line that the death cut short, or that anything else damaged. */
std::optional<Entry> readEntry(const juce::String& line)
{
    const auto parsed = juce::JSON::parse(line);
    const auto* values = parsed.getArray();
    if (values == nullptr)
        return std::nullopt;

    const auto kind = values->getFirst().toString();
    const bool isKnown = kind == kFolder || kind == kFile || kind == kCopy || kind == kMoved;
    if (!isKnown || values->size() != (kind == kCopy || kind == kMoved ? 3 : 2))
        return std::nullopt;

    std::vector<juce::File> files;
    for (int index = 1; index < values->size(); ++index)
    {
        const auto path = (*values)[index].toString();
        if (!juce::File::isAbsolutePath(path))
            return std::nullopt;
        files.push_back(juce::File::createFileWithoutCheckingPath(path));
    }
    return Entry{kind, files.back(), files.front()};
}
/** From the file that was locked, whatever has its name now. */
juce::String readAll(int descriptor)
{
    juce::MemoryOutputStream text;
    std::array<char, 1 << 14> chunk;
    for (ssize_t count; (count = ::read(descriptor, chunk.data(), chunk.size())) > 0;)
        text.write(chunk.data(), static_cast<size_t>(count));
    return text.toString();
}

std::vector<Entry> readEntries(const juce::StringArray& lines)
{
    std::vector<Entry> entries;
    for (const auto& line : lines)
        if (auto entry = readEntry(line))
            entries.push_back(std::move(*entry));
    return entries;
}

bool isCopyOfItsSource(const Entry& entry)
{
    return !isSameEntry(entry.file, entry.source) && isCopyOf(entry.file, entry.source);
}

void undo(const std::vector<Entry>& entries)
{
    const auto imported = ZOR_FileManager::getInstance()->getImportedFolder();
    std::vector<juce::File> folders;
    for (const auto& entry : entries)
    {
        if (isBelowOrIs(entry.file, imported))
            continue;

        if (entry.kind == kFolder)
            folders.push_back(entry.file);
        else if (entry.kind == kFile ? entry.file.existsAsFile() && !entry.file.isSymbolicLink()
                                     : entry.kind == kCopy && isCopyOfItsSource(entry))
            entry.file.deleteFile();
    }
    ZOR_FileManager::getInstance()->drafts.sweep();
    std::for_each(folders.rbegin(), folders.rend(), removeFolderIfEmpty);
}

/** The rows name the copies, so a source goes where its copy is whole, as the relocation would have removed it. */
void finishRemoval(const std::vector<Entry>& entries, const juce::File& oldFolder)
{
    const auto imported = ZOR_FileManager::getInstance()->getImportedFolder();
    for (const auto& entry : entries)
        if (entry.kind == kCopy && entry.source.isAChildOf(oldFolder) && !isBelowOrIs(entry.source, imported) &&
            isCopyOfItsSource(entry))
            entry.source.deleteFile();
    ZOR_FileManager::getInstance()->drafts.sweep();
    removeEmptiedFolders(oldFolder);
}
} // namespace

CopyJournal::CopyJournal() = default;
CopyJournal::~CopyJournal()
{
    if (lock >= 0)
        ::close(lock);
}

bool CopyJournal::noteFolder(const juce::File& folder)
{
    return note({juce::var(kFolder), folder.getFullPathName()});
}

bool CopyJournal::noteCopy(const juce::File& source, const juce::File& copy)
{
    return note({juce::var(kCopy), source.getFullPathName(), copy.getFullPathName()});
}

bool CopyJournal::noteFile(const juce::File& file)
{
    return note({juce::var(kFile), file.getFullPathName()});
}

bool CopyJournal::noteMoved(const juce::File& oldFolder, const juce::File& newFolder)
{
    return note({juce::var(kMoved), oldFolder.getFullPathName(), newFolder.getFullPathName()});
}

bool CopyJournal::note(const juce::Array<juce::var>& line)
{
    // Made with the first copy, so that a relocation that copies nothing leaves nothing, and one line each, as JSON,
    // so that any path can be read back.
    if (out == nullptr)
    {
        const auto file = journalFile();
        file.deleteFile();
        out = std::make_unique<juce::FileOutputStream>(file);

        // Held while this lives, so that no start takes the journal for one that a dead instance left. It waits for
        // a start that looks at the fresh journal in the moment before.
        lock = ::open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        ::flock(lock, LOCK_EX);
    }

    // Handed to the system at once, which keeps it when the program dies.
    const bool written = out->writeText(juce::JSON::toString(line, true) + "\n", false, false, nullptr);
    out->flush();
    return written && out->getStatus().wasOk();
}

void CopyJournal::close()
{
    if (out != nullptr)
        journalFile().deleteFile();
    out.reset();
    if (lock >= 0)
        ::close(std::exchange(lock, -1));
}

void rollBackUnfinishedRelocation()
{
    const auto journal = journalFile();
    const auto* path = journal.getFullPathName().toRawUTF8();
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;

    // Only a lock that is granted says that the relocation is over. One that has only just made its journal has not
    // locked it yet, but has noted nothing either.
    if (const auto text = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? readAll(descriptor) : ""; !text.isEmpty())
    {
        // The moved note holds only where the switch to its folder still stands.
        const auto entries = readEntries(juce::StringArray::fromLines(text));
        const auto moved = std::ranges::find(entries, juce::String(kMoved), &Entry::kind);
        if (moved != entries.end() && isSameEntry(moved->file, ZOR_FileManager::getInstance()->getImportedFolder()))
            finishRemoval(entries, moved->source);
        else
            undo(entries);

        // Unless a relocation that began since has put a journal of its own in its place.
        struct stat opened = {}, named = {};
        if (::fstat(descriptor, &opened) == 0 && ::stat(path, &named) == 0 && opened.st_ino == named.st_ino)
            ::unlink(path);
    }
    ::close(descriptor);
}

void removeEmptiedFolders(const juce::File& oldFolder)
{
    std::vector<juce::File> folders;
    if (!isSameEntry(oldFolder, ZOR_FileManager::getInstance()->getDefaultImportedFolder()))
        folders.push_back(oldFolder);

    walkFolder(oldFolder,
               [&](const juce::File& entry, EntryKind kind)
               {
                   if (kind == EntryKind::folder)
                       folders.push_back(entry);
                   return true;
               });
    std::for_each(folders.rbegin(), folders.rend(), removeFolderIfEmpty);
}
} // namespace zor
