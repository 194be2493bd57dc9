#include "platform/ScratchFolder.h"

#include "platform/SafeWrite.h"

#include <sys/stat.h>
#include <unistd.h>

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

ScratchFolder::ScratchFolder(const juce::File& parent) : folder(makeHeld(parent)) {}

juce::File ScratchFolder::makeHeld(const juce::File& parent)
{
    // A death between making and holding it leaves an empty folder of the unlocked name, which a sweep removes; one
    // that another instance's sweep removed in that moment is made again under another name.
    constexpr int kAttempts = 3;
    juce::File named;
    for (int attempt = 0; attempt < kAttempts && !lock; ++attempt)
    {
        named = parent.getChildFile(juce::Uuid().toString());
        const auto unlocked = parent.getChildFile(named.getFileName() + kUnlockedExtension);
        if (parent.createDirectory().failed() || ::mkdir(unlocked.getFullPathName().toRawUTF8(), 0777) != 0)
            break;

        lock.emplace(unlocked);
        if (renameFile(unlocked, named, IfExists::fail).failed())
        {
            lock.reset();
            unlocked.deleteFile();
        }
    }
    return named;
}

ScratchFolder::~ScratchFolder()
{
    // Held until it is gone.
    if (wasMade())
        folder.deleteRecursively();
}

juce::File privateFolder(const juce::File& folder)
{
    const auto path = folder.getFullPathName().toRawUTF8();
    ::mkdir(path, S_IRWXU);

    // What this user made before with wider rights is narrowed; what anybody else made, or a link, is left alone.
    struct stat status = {};
    if (::lstat(path, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return {};
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(path, S_IRWXU) != 0)
        return {};
    return folder;
}

void removeAbandonedScratchFolders(const juce::File& parent)
{
    auto children = parent.findChildFiles(juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::no);
    children.sort();
    for (const auto& child : children)
    {
        const auto name = child.getFileName();
        const bool isUnlocked = name.endsWith(kUnlockedExtension);
        if (!isScratchFolderName(isUnlocked ? name.dropLastCharacters(juce::String(kUnlockedExtension).length())
                                            : name) ||
            !isFolderAndNoLink(child))
            continue;

        // Only a lock that is granted says that nobody works in it; without locks the folder may be somebody's. One
        // of the unlocked name never holds anything, so only an empty one goes.
        if (const FolderLock lock(child); lock.isProvenFree())
        {
            if (isUnlocked)
                ::rmdir(child.getFullPathName().toRawUTF8());
            else
                child.deleteRecursively(false);
        }
    }
}
} // namespace zor
