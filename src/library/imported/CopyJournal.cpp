#include "library/imported/CopyJournal.h"

#include "library/FileManager.h"
#include "platform/Folders.h"
#include "platform/SafeWrite.h"

namespace zor
{
namespace
{
constexpr auto kJournalName = "Relocating.txt";
constexpr auto kFolder = "folder";
constexpr auto kCopy = "copy";
constexpr auto kFile = "file";

juce::File journalFile()
{
    return ZOR_FileManager::getInstance()->dataFolder.getChildFile(kJournalName);
}

bool isBelowOrIs(const juce::File& file, const juce::File& folder)
{
    return file == folder || file.isAChildOf(folder);
}
} // namespace

CopyJournal::CopyJournal() = default;
CopyJournal::~CopyJournal() = default;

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

bool CopyJournal::note(const juce::Array<juce::var>& line)
{
    // Made with the first copy, so that a relocation that copies nothing leaves nothing, and one line each, as JSON,
    // so that any path can be read back.
    if (out == nullptr)
    {
        journalFile().deleteFile();
        out = std::make_unique<juce::FileOutputStream>(journalFile());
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
}

void rollBackUnfinishedRelocation()
{
    const auto journal = journalFile();
    if (!journal.existsAsFile())
        return;

    const auto imported = ZOR_FileManager::getInstance()->getImportedFolder();
    std::vector<juce::File> folders;
    juce::StringArray lines;
    journal.readLines(lines);
    for (const auto& text : lines)
    {
        // The last line can be cut short by the death, and the file damaged by anything.
        const auto parsed = juce::JSON::parse(text);
        const auto* line = parsed.getArray();
        const auto kind = line != nullptr && !line->isEmpty() ? line->getFirst().toString() : juce::String();
        const int numValues = kind == kCopy ? 3 : 2;
        if (line == nullptr || line->size() != numValues)
            continue;

        const auto path = line->getLast().toString();
        if (!juce::File::isAbsolutePath(path))
            continue;

        const auto file = juce::File::createFileWithoutCheckingPath(path);
        if (isBelowOrIs(file, imported))
            continue;

        if (kind == kFolder)
        {
            folders.push_back(file);
        }
        else if (kind == kFile)
        {
            if (file.existsAsFile() && !file.isSymbolicLink())
                file.deleteFile();
            removeAbandonedDraftsIn(file.getParentDirectory());
        }
        else if (const auto source = (*line)[1].toString(); kind == kCopy && juce::File::isAbsolutePath(source))
        {
            if (isCopyOf(file, juce::File::createFileWithoutCheckingPath(source)))
                file.deleteFile();
            removeAbandonedDraftsIn(file.getParentDirectory());
        }
    }
    std::for_each(folders.rbegin(), folders.rend(), removeFolderIfEmpty);
    journal.deleteFile();
}
} // namespace zor
