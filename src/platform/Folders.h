#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

/** Walking and tidying folders without following symbolic links, which the framework's own calls do, unless asked. */
namespace zor
{
enum class EntryKind
{
    file,
    folder,
    link
};

/** Visits all that lies below `folder`, hidden or not, in the order of the names and each folder before its contents.
    Pipes, devices and names that are not UTF-8 are left out. Returns false as soon as `visit` does. */
bool walkFolder(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visit);

/** The same, but links are followed too, and each file and folder is visited once, however many paths lead to it:
    by its path without links where it has one, since all that lies in `folder` itself comes before what links lead
    to. A link to the folder or to one around it (such as "/" or the home folder) is not followed, nor one into
    "/proc", "/sys" or "/dev", so that a scan stays among the user's own files. A link that is followed is visited as
    what it leads to. For scans that only look; what moves or deletes walks with `walkFolder`. */
bool walkFolderThroughLinks(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visit);

/** A file or folder as the system knows it, whatever path leads there: its device, and its number on that device. */
using EntryId = std::pair<juce::uint64, juce::uint64>;

/** Of what the path leads to, through any links. None when nothing is there. */
std::optional<EntryId> idOf(const juce::File& file);

/** A ".DS_Store" file does not count as contents. */
void removeFolderIfEmpty(const juce::File& folder);
inline constexpr auto kFolderViewFileName = ".DS_Store";

/** Whether `copy` is a file in its own right, and no link, with the bytes of `original`. */
bool isCopyOf(const juce::File& copy, const juce::File& original);

/** Changes when the file does. All 0 for a file that cannot be examined. */
struct FileStamp
{
    juce::int64 bytes = 0;
    juce::int64 modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const juce::File& file);
} // namespace zor
