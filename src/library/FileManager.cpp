/*
 * Settles where the program's folders lie, and turns sample files into stored paths and back. The
 * data, presets and library folders are fixed at construction, but the Imported folder can move: a
 * text file in the data folder names it, and without one it lies in the library. getImportedFolder
 * checks that file against its cache under the mutex, so a change by another instance is seen at
 * the next call.
 */
#include "library/FileManager.h"

#include "platform/DataLocation.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"

juce::String zor::makeSafeFileName(const juce::String& text)
{
    const juce::String unsafe = R"(-()[]{}!?#$%^&*+=|\/`~@'",.;:<>)";
    // The two character lists must be equally long, hence the repeated "_". "My Kick (1).wav"
    // becomes "MyKick_1__wav".
    return text.removeCharacters(" ").replaceCharacters(unsafe, juce::String::repeatedString("_", unsafe.length()));
}

JUCE_IMPLEMENT_SINGLETON(ZOR_FileManager)

ZOR_FileManager::ZOR_FileManager()
    : dataFolder(zor::dataFolderLocation()),
      presetsFolder(dataFolder.getChildFile("Patches")),
      libraryFolder(dataFolder.getChildFile("Samples"))
{
    // A folder that cannot be made is reported by whoever first tries to write into it.
    presetsFolder.createDirectory();
    // Only a missing library gets the default folder, and is itself made on the way.
    if (!libraryFolder.exists())
        getDefaultImportedFolder().createDirectory();
}

ZOR_FileManager::~ZOR_FileManager()
{
    clearSingletonInstance();
}

juce::File ZOR_FileManager::getDatabaseFile() const
{
    return dataFolder.getChildFile(juce::String(zor::kProductName) + ".db");
}

juce::StringArray ZOR_FileManager::getBankNames() const
{
    juce::StringArray names;
    // Only the last part of each path is kept, so folders of the same name in different places
    // give repeated names.
    for (const auto& folder :
         presetsFolder.findChildFiles(juce::File::findDirectories, true, "*", juce::File::FollowSymlinks::noCycles))
        names.add(folder.getFileName());

    names.sortNatural();
    return names;
}

juce::File ZOR_FileManager::getImportedFolder() const
{
    const std::scoped_lock guard(lock);

    // File times are whole seconds, but a file that was replaced within one has another identifier.
    const auto locationFile = getLocationFile();
    const auto time = locationFile.getLastModificationTime();
    const auto identifier = locationFile.getFileIdentifier();

    // Time and identifier were taken before the file is read. If it is replaced in between, they
    // no longer match and the next call reads again.
    if (!cachedLocation || cachedLocation->fileTime != time || cachedLocation->fileIdentifier != identifier)
        cachedLocation = CachedLocation{readImportedFolder(), time, identifier};
    return cachedLocation->folder;
}

juce::File ZOR_FileManager::getDefaultImportedFolder() const
{
    return libraryFolder.getChildFile(zor::kImportedTag);
}

bool ZOR_FileManager::isImportedFolderDefault() const
{
    return getImportedFolder() == getDefaultImportedFolder();
}

juce::Result ZOR_FileManager::setImportedFolder(const juce::File& folder)
{
    const std::scoped_lock guard(lock);
    // Dropped before the write, so that even after a failure the next call goes by what the file
    // holds. The mutex is not recursive: nothing below may call getImportedFolder.
    cachedLocation.reset();

    const auto locationFile = getLocationFile();
    if (folder != getDefaultImportedFolder())
        return zor::writeTextSafely(locationFile, folder.getFullPathName());

    // The default is recorded as the absence of the file, so having none to delete counts as
    // success.
    if (locationFile.existsAsFile() && !locationFile.deleteFile())
        return juce::Result::fail("The location file could not be deleted");
    return juce::Result::ok();
}

juce::File ZOR_FileManager::getFolderForTag(const juce::String& tag) const
{
    if (tag.isEmpty() || tag == zor::kImportedTag)
        return getImportedFolder();
    return zor::childNamed(getImportedFolder(), tag);
}

juce::File ZOR_FileManager::resolveStoredPath(const juce::String& storedPath) const
{
    // "/Imported/Drums/kick.wav" is looked up as "Drums/kick.wav" below the present Imported
    // folder; a path without the prefix belongs to the library.
    const auto file =
        storedPath.startsWith(zor::kImportedPathPrefix)
            ? zor::containedChild(getImportedFolder(),
                                  storedPath.fromFirstOccurrenceOf(zor::kImportedPathPrefix, false, false))
            : zor::containedChild(libraryFolder, storedPath);
    return file.value_or(juce::File());
}

juce::String ZOR_FileManager::toStoredPath(const juce::File& file) const
{
    const auto relativePath = zor::pathBelow(getImportedFolder(), file);
    return relativePath.isEmpty() ? relativePath : zor::kImportedPathPrefix + relativePath;
}

juce::String ZOR_FileManager::getTagForFile(const juce::File& file) const
{
    const auto relativePath = zor::pathBelow(getImportedFolder(), file);
    // "Drums/Kicks/a.wav" gives "Drums". A bare "a.wav" has no folder and gets the default tag, as
    // does an empty path.
    return relativePath.containsChar('/') ? relativePath.upToFirstOccurrenceOf("/", false, false) : zor::kImportedTag;
}

juce::File ZOR_FileManager::getLocationFile() const
{
    return dataFolder.getChildFile("ImportedLocation.txt");
}

juce::File ZOR_FileManager::readImportedFolder() const
{
    const auto path = getLocationFile().loadFileAsString().trim();
    // Missing, empty or relative text falls back to the default.
    return juce::File::isAbsolutePath(path) ? juce::File(path) : getDefaultImportedFolder();
}
