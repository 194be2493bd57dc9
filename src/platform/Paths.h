#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace zor
{
/** Joins outside text (a stored path, a tag, a name from a pack) to a folder, so that the result stays in it.

    Unlike with `getChildFile`, a leading "/" or "~" means nothing special. Text with a ".." step gives no file;
    empty text gives the folder itself. */
std::optional<juce::File> containedChild(const juce::File& folder, const juce::String& relativePath);

/** The entry of `folder` with this name, whatever the name holds: "/" and "\" become "_", and so does a name that
    is empty, "." or "..". */
juce::File childNamed(const juce::File& folder, const juce::String& name);

/** Whether anything has this name on disk, a broken symbolic link included. */
bool nameIsTaken(const juce::File& file);

/** "name (2).ext" for the number 2, beside `file`; the name loses characters at its end where it would otherwise
    be too long for the file system. */
juce::File numberedName(const juce::File& file, int number);

/** `wanted` when nothing has its name, otherwise the first of "name (2).ext", "name (3).ext"... that is free.
    `isReserved` can hold back names that are planned but not yet on disk. */
juce::File freeName(const juce::File& wanted, const std::function<bool(const juce::File&)>& isReserved = {});

/** Whether two paths are equal or lead to the same file or folder, through whatever links or mounts. */
bool isSameEntry(const juce::File& first, const juce::File& second);

/** The path with all symbolic links resolved, as far as it exists. */
juce::File canonicalFile(const juce::File& file);

/** Whether two folders are the same or one lies inside the other, through whatever links or mounts. */
bool foldersOverlap(const juce::File& first, const juce::File& second);

/** The steps from `folder` down to `file`, joined by "/". Empty when the file's path does not start with the
    folder's. */
juce::String pathBelow(const juce::File& folder, const juce::File& file);

/** The file that lies below `newFolder` as `file` lies below `oldFolder`. */
juce::File counterpartIn(const juce::File& newFolder, const juce::File& file, const juce::File& oldFolder);
} // namespace zor
