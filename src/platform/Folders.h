#pragma once

#include <juce_core/juce_core.h>

#include <functional>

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

/** The same, but each folder that a link leads to is also entered, once, by the first path that reaches it, so that a
    loop of links ends. For scans that only look; what moves or deletes walks with `walkFolder`. */
bool walkFolderThroughLinks(const juce::File& folder, const std::function<bool(const juce::File&, EntryKind)>& visit);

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
