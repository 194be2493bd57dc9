#pragma once

#include "platform/ScratchFolder.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>
#include <optional>
#include <span>

struct sqlite3;

/** One cell: a whole number, a real, a text, or void for NULL. */
using ZOR_SqlValue = juce::var;

namespace zor
{
/** A connection to an SQLite file. Any thread but the audio thread. When the file cannot be opened or is damaged,
    every call fails and the file is left alone.

    The database keeps a write-ahead journal, so that nobody who reads waits for somebody who writes. The message
    thread has a link of its own, on which a statement waits at most `kMessageThreadWaitMs` for another writer, of
    this instance or another, and then fails as busy; the other threads take turns on a second link, a statement or
    a whole transaction at a time, and wait far longer.

    A database that cannot be written, on a read-only disk or in a folder of somebody else's, is still read, and
    every write to it fails. SQLite is then asked to change nothing, not even the journal's files. */
class SqlConnection
{
public:
    /** A write of `lasting` is on the disk when it returns. A `passing` one may be lost to a power cut, though never
        to a crash of the program, and the file stays sound; it does not wait for the disk, which is busy for long
        when another program flushes much to it. */
    enum class Durability
    {
        lasting,
        passing
    };

    using RowReceiver = std::function<void(std::span<const ZOR_SqlValue>)>;

    /** Short enough that the window never waits for the database long enough to be felt. */
    static constexpr int kMessageThreadWaitMs = 40;

    /** How long other threads wait for another instance to finish its write. */
    static constexpr int kWorkerWaitMs = 5000;

    explicit SqlConnection(const juce::File& file);

    /** Runs one statement, with `values` bound to its "?" marks. */
    [[nodiscard]] juce::Result execute(const juce::String& sql, const std::vector<ZOR_SqlValue>& values = {},
                                       const RowReceiver& receiveRow = {});

    /** Keeps all that `work` writes, or nothing when it fails. No other instance writes in between. Inside another
        transaction of the same thread, `work` is simply part of that one. */
    [[nodiscard]] juce::Result inTransaction(const std::function<juce::Result()>& work,
                                             Durability durability = Durability::lasting);

    /** Writes a consistent copy of the database, which replaces `target` only once it is complete. */
    [[nodiscard]] juce::Result backUpTo(const juce::File& target);

    /** Whether the last call of this thread that failed did so because somebody else was writing. Trying again later
        may succeed. */
    static bool lastFailureWasBusy();

    /** Where the copies of databases that cannot be written are read from, in the system's folder for temporary
        files, since the data folder cannot be written either. Those that an instance that died left are swept at
        each start. Empty where that folder is not this user's alone. */
    static juce::File scratchFolders();

private:
    using Handle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    static Handle open(const juce::String& name, int flags);
    static Handle open(const juce::File& file);

    struct Link
    {
        Link(const juce::File& file, int waitMs);
        void reopen(const juce::String& name, int flags);

        std::recursive_mutex lock;
        Handle handle;
        const int waitMs;
        bool isInTransaction = false;
    };

    void openReadOnly(const juce::File& file);

    Link& linkOfThisThread();
    juce::Result runTransaction(Link& link, const std::function<juce::Result()>& work);
    juce::Result execute(Link& link, const juce::String& sql, const std::vector<ZOR_SqlValue>& values = {},
                         const RowReceiver& receiveRow = {});

    /** Where a journal that a crash left beside a database that cannot be written is read from: a folder of its
        own, deleted with the connection, after the links. None where none was needed. */
    std::optional<ScratchFolder> scratch;
    Link messageThreadLink, workerLink;
    bool hasWriteAheadJournal = false;
    juce::String readOnlyReason; ///< why it cannot be written, which is what its writes say
};
} // namespace zor
