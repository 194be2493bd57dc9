#pragma once

#include "presets/packs/PackProgress.h"

#include <functional>
#include <optional>
#include <vector>

/** The ZIP layer of a pack. */
namespace zor
{
class DraftJournal;

struct ArchiveEntry
{
    juce::File source;
    juce::String name;
};

/** A file that is in the way is replaced only by a complete archive. `progress` counts the bytes of the entries as
    they are read; a cancel stops the writing, and nothing is written then. Once the last byte is read, `progress`
    is finished and takes no cancel. Its draft is noted in `drafts` where given. */
[[nodiscard]] bool writeArchive(const juce::File& archive, const std::vector<ArchiveEntry>& entries,
                                PackProgress& progress, const DraftJournal* drafts = nullptr);

enum class Unpacked
{
    completely,
    notAtAll,
    stopped,   ///< by a cancel
    sharedName ///< two different files of the archive have one name, so nobody can tell which of them is meant
};

struct Unpacking
{
    Unpacked result;
    juce::String sharedName{}; ///< the file name of such an entry
};

/** The most bytes that an entry can hold, by its path in the archive; nothing where only the whole is bounded. */
using EntryLimit = std::function<std::optional<juce::int64>(const juce::String& path)>;

/** Unpacks an archive that anyone may have made. It is refused, before anything is unpacked, when it is damaged,
    holds more than `maxBytes` or an entry larger than `entryLimit` allows, holds a symbolic link or two different
    files of one name, or names a place outside `folder`. An entry is unpacked only up to its stated size, so no
    entry can be larger than was checked. Files that are the same, entry for entry, are unpacked once. When a later
    entry fails, what has been unpacked by then stays. `progress` counts the bytes unpacked, and a cancel stops it. */
[[nodiscard]] Unpacking unpackArchive(const juce::File& archive, const juce::File& folder, juce::int64 maxBytes,
                                      PackProgress& progress, const EntryLimit& entryLimit = {});
} // namespace zor
