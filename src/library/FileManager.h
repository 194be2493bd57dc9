#pragma once

#include "platform/SafeWrite.h"

#include <juce_events/juce_events.h>

#include <mutex>
#include <optional>

namespace zor
{
/** The tag of a sample that lies directly in the Imported folder, and that folder's default name. */
inline constexpr auto kImportedTag = "Imported";

/** Starts the stored path of every file below the Imported folder, wherever that folder is at present. */
inline constexpr auto kImportedPathPrefix = "/Imported/";

/** What follows the last "/" of a stored path. */
inline juce::String fileNameOf(const juce::String& storedPath)
{
    return storedPath.fromLastOccurrenceOf("/", false, false);
}

/** Drops spaces and turns punctuation, the full stop included, into "_". */
juce::String makeSafeFileName(const juce::String& text);
} // namespace zor

/** Owns the program's folders, and converts between a sample file and the path that the database stores for it.
    Any thread but the audio thread. */
class ZOR_FileManager : private juce::DeletedAtShutdown
{
public:
    ~ZOR_FileManager() override;

    JUCE_DECLARE_SINGLETON(ZOR_FileManager, false)

    const juce::File dataFolder;
    const juce::File presetsFolder;
    const juce::File libraryFolder;

    /** The drafts that the program makes outside its own folders: pack files, and a relocation's copies. */
    const zor::DraftJournal drafts{dataFolder.getChildFile("Drafts.txt")};

    juce::File getDatabaseFile() const;

    /** Where exports and imports of packs keep their scratch folders. */
    juce::File getTempFolder() const { return dataFolder.getChildFile("Temp"); }

    /** The names of all folders below the presets folder, in natural order. */
    juce::StringArray getBankNames() const;

    juce::File getImportedFolder() const;
    juce::File getDefaultImportedFolder() const;
    bool isImportedFolderDefault() const;

    /** Records where the Imported folder is from now on, for other instances too. Moves nothing. */
    [[nodiscard]] juce::Result setImportedFolder(const juce::File& folder);

    /** The folder for imported samples with this tag. It is not made here. */
    juce::File getFolderForTag(const juce::String& tag) const;

    /** A path that would lead out of its folder gives a file that does not exist. */
    juce::File resolveStoredPath(const juce::String& storedPath) const;

    /** Empty for a file that does not lie below the Imported folder. */
    juce::String toStoredPath(const juce::File& file) const;

    /** The first folder below the Imported folder on the way to the file, or "Imported" when there is none. */
    juce::String getTagForFile(const juce::File& file) const;

private:
    ZOR_FileManager();

    juce::File getLocationFile() const;
    juce::File readImportedFolder() const;

    struct CachedLocation
    {
        juce::File folder;
        juce::Time fileTime;
        juce::uint64 fileIdentifier;
    };

    mutable std::mutex lock;
    mutable std::optional<CachedLocation> cachedLocation;
};
