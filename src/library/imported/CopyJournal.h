#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace zor
{
/** The copies and folders that a relocation makes in its target folder, each noted in the data folder before it is
    made. A relocation that does not finish, even one that is killed, so leaves behind a list of them, and what it made
    goes again (`rollBackUnfinishedRelocation`); one that switches folders closes its journal, and its copies stay.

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

    /** The copies are the library's now, or gone. */
    void close();

private:
    bool note(const juce::Array<juce::var>& line);

    std::unique_ptr<juce::FileOutputStream> out;
    int lock = -1;

    JUCE_DECLARE_NON_COPYABLE(CopyJournal)
};

/** Removes what a relocation that did not finish made in its target folder: each copy that still holds the bytes of
    its source, each file of its own, drafts that nobody writes beside them, and the folders that it made, once empty.
   Nothing that lies in the Imported folder goes, since the library may have switched to it. Only while holding the
   claim on the Imported folder. */
void rollBackUnfinishedRelocation();
} // namespace zor
