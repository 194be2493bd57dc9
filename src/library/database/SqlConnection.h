#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>
#include <span>

struct sqlite3;

/** One cell: a whole number, a real, a text, or void for NULL. */
using ZOR_SqlValue = juce::var;

namespace zor
{
/** A connection to an SQLite file. Any thread but the audio thread: threads take turns, a statement or a whole
    transaction at a time. When the file cannot be opened or is damaged, every call fails and the file is left alone. */
class SqlConnection
{
public:
    using RowReceiver = std::function<void(std::span<const ZOR_SqlValue>)>;

    explicit SqlConnection(const juce::File& file);

    /** Runs one statement, with `values` bound to its "?" marks. */
    [[nodiscard]] juce::Result execute(const juce::String& sql, const std::vector<ZOR_SqlValue>& values = {},
                                       const RowReceiver& receiveRow = {});

    /** Keeps all that `work` writes, or nothing when it fails. No other instance writes in between. Inside another
        transaction, `work` is simply part of that one. */
    [[nodiscard]] juce::Result inTransaction(const std::function<juce::Result()>& work);

    /** Writes a consistent copy of the database, which replaces `target` only once it is complete. */
    [[nodiscard]] juce::Result backUpTo(const juce::File& target);

private:
    using Handle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    static Handle open(const juce::File& file);

    std::recursive_mutex lock;
    const Handle handle;
    bool isInTransaction = false;
};
} // namespace zor
