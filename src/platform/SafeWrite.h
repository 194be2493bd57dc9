#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace zor
{
enum class IfExists
{
    replace,
    fail
};

/** Waiting for the disk takes far longer than copying a small file, so a batch waits once, in `flushFileSystem`. */
enum class Flush
{
    now,
    later
};

/** The drafts that the program makes in folders that are not its own, named in a file of its own before each is made.
    In such a folder a draft that a death left cannot be told from a file of the user's by its name, so only the
    drafts that a journal names are ever removed there. Any thread of any instance may note and sweep at once. */
class DraftJournal
{
public:
    explicit DraftJournal(juce::File journalFile) : file(std::move(journalFile)) {}

    /** False when the draft could not be noted, and must then not be made. */
    [[nodiscard]] bool note(const juce::File& draft) const;

    /** Removes each draft that it names and nobody writes, and forgets those that are gone. */
    void sweep() const;

    const juce::File file;
};

/** Writes a file so that it is either complete or as it was before, whatever fails and whenever the program dies.

    The bytes go to a hidden file beside the target, which is checked, flushed to the disk and then renamed. A
    missing folder is made. `write` returns false to give up. The draft is noted in `drafts` first where one is given,
    as it must be in a folder that is not the program's own. Any thread but the audio thread. */
[[nodiscard]] juce::Result writeFileSafely(const juce::File& target,
                                           const std::function<bool(juce::OutputStream&)>& write,
                                           IfExists ifExists = IfExists::replace, Flush flush = Flush::now,
                                           const DraftJournal* drafts = nullptr);

[[nodiscard]] juce::Result writeDataSafely(const juce::File& target, const juce::MemoryBlock& data,
                                           IfExists ifExists = IfExists::replace);

/** As UTF-8, with the line ends that the text has. */
[[nodiscard]] juce::Result writeTextSafely(const juce::File& target, const juce::String& text);

[[nodiscard]] juce::Result copyFileSafely(const juce::File& source, const juce::File& target, IfExists ifExists,
                                          Flush flush = Flush::now, const DraftJournal* drafts = nullptr);

/** Renames the file where both places lie on one file system, and copies it and then deletes it where they do not.
    A file renamed so has only what was flushed before: flush its file system first. With `Flush::now`, the new name
    lasts through a power cut, as a copy's does. */
[[nodiscard]] juce::Result moveFileSafely(const juce::File& source, const juce::File& target, IfExists ifExists,
                                          Flush flush = Flush::now);

/** Gives the file a second name, `link`, where the system allows it: on one file system, and for a file of the
    user's. Whatever then becomes of the first name, the second keeps the contents as they were. A symbolic link is
    followed. */
[[nodiscard]] bool linkFile(const juce::File& file, const juce::File& link);

/** Returns once all that was written to the file system that holds `folder` is on the disk. */
[[nodiscard]] juce::Result flushFileSystem(const juce::File& folder);

/** A fresh hidden name beside `target`, for what is to be renamed onto it once it is complete. */
juce::File draftFor(const juce::File& target);

/** Whether the file has a name that `draftFor` gives. Such a file is never part of the library. */
bool isDraft(const juce::File& file);

/** Removes a draft that nobody is writing, in this instance or any other: one left by an instance that died.
    Returns whether it went. */
bool removeDraftIfAbandoned(const juce::File& draft);

/** The same for each draft directly in `folder`, such as one left beside a file that was written there. Only for a
    folder of the program's own. */
void removeAbandonedDraftsIn(const juce::File& folder);

/** An unbuffered stream that makes `draft` and holds it as the drafts of `writeFileSafely` are held, for a writer that
    gives the file its name itself. Null when the file cannot be made. */
std::unique_ptr<juce::OutputStream> createDraftStream(const juce::File& draft);

/** Opens, for reading and writing, a file that nobody is writing, in this instance or any other, and holds it until
    the descriptor is closed: -1 when somebody holds it or it cannot be opened. */
int claimAbandonedFile(const juce::File& file);

/** Renames within one file system, in one step. */
[[nodiscard]] juce::Result renameFile(const juce::File& source, const juce::File& target, IfExists ifExists);
} // namespace zor
