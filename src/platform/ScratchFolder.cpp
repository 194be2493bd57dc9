#include "platform/ScratchFolder.h"

#include "platform/SafeWrite.h"

#include <sys/stat.h>

namespace zor
{
namespace
{
constexpr auto kUnlockedExtension = ".new"; ///< no sweep takes it, so a scratch folder has it until it is held
constexpr int kIdLength = 32;               ///< hexadecimal digits of a uuid

bool isScratchFolderName(const juce::String& name)
{
    return name.length() == kIdLength && name.containsOnly("0123456789abcdef");
}

bool isFolderAndNoLink(const juce::File& file)
{
    struct stat status = {};
    return ::lstat(file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISDIR(status.st_mode);
}
} // namespace

ScratchFolder::ScratchFolder(const juce::File& parent) : folder(parent.getChildFile(juce::Uuid().toString()))
{
    // A death between making and holding it leaves an empty folder of the unlocked name.
    const auto unlocked = parent.getChildFile(folder.getFileName() + kUnlockedExtension);
    if (parent.createDirectory().failed() || ::mkdir(unlocked.getFullPathName().toRawUTF8(), 0777) != 0)
        return;

    lock.emplace(unlocked);
    if (renameFile(unlocked, folder, IfExists::fail).failed())
    {
        lock.reset();
        unlocked.deleteFile();
    }
}

ScratchFolder::~ScratchFolder()
{
    // Held until it is gone.
    if (wasMade())
        folder.deleteRecursively();
}

void removeAbandonedScratchFolders(const juce::File& parent)
{
    auto children = parent.findChildFiles(juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::no);
    children.sort();
    for (const auto& child : children)
    {
        if (!isScratchFolderName(child.getFileName()) || !isFolderAndNoLink(child))
            continue;

        // Only a lock that is granted says that nobody works in it; without locks the folder may be somebody's.
        if (const FolderLock lock(child); lock.isProvenFree())
            child.deleteRecursively(false);
    }
}
} // namespace zor
