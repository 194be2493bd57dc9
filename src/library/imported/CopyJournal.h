#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace zor
{
/** The copies and folders that a relocation makes in its target folder, each noted in the data folder before it is
    made. A relocation that does not finish, even one that is killed, so leaves behind a list of them, and what it made
    goes again (`rollBackUnfinishedRelocation`). Once the rows name the copies, the journal says so, and a relocation
    killed while it removes the old files has the rest of them removed instead; once they are gone it is closed.

    Only the thread that holds the claim on the Imported folder, of all instances, writes one; the journal is locked
    while it lives. */
class CopyJournal
{
public:
    CopyJournal();
    ~CopyJournal();

    [[nodiscard]] bool noteFolder(const juce::File& folder);
    [[nodiscard]] bool noteCopy(const juce::File& source, const juce::File& copy);

    /** A file of its own, which goes whatever it holds. */
    [[nodiscard]] bool noteFile(const juce::File& file);

    /** The rows name the copies in `newFolder`, the Imported folder now, and the sources in `oldFolder` are to go. */
    [[nodiscard]] bool noteMoved(const juce::File& oldFolder, const juce::File& newFolder);

    /** The copies are the library's now, or gone. */
    void close();

private:
    bool note(const juce::Array<juce::var>& line);

    std::unique_ptr<juce::FileOutputStream> out;
    int lock = -1;

    JUCE_DECLARE_NON_COPYABLE(CopyJournal)
};

/** Removes what a relocation that did not finish made in its target folder: each copy that still holds the bytes of
    its source, each file of its own, the drafts that it noted, and the folders that it made, once empty. Nothing that
    lies in the Imported folder goes, since the library may have switched to it. A relocation whose rows name the
    copies already is finished instead: each source whose copy holds its bytes goes, and the old folder's empty
    folders. Only while holding the claim on the Imported folder. */
void rollBackUnfinishedRelocation();

/** Removes the empty folders that a relocation leaves in the folder that it moved from, and that folder itself unless
    it is the default Imported folder. */
void removeEmptiedFolders(const juce::File& oldFolder);
} // namespace zor
