#include "library/database/SqlConnection.h"

#include "platform/SafeWrite.h"

#include <fcntl.h>
#include <juce_events/juce_events.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zor
{
namespace
{
thread_local bool lastFailureOfThreadWasBusy = false;

/** `readOnlyReason` says, where it is given, why a write to a database that is only read cannot be done. */
juce::Result lastFailure(sqlite3* database, const juce::String& readOnlyReason = {})
{
    const int code = sqlite3_errcode(database) & 0xff; // the primary code, without the extended bits
    lastFailureOfThreadWasBusy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    if (code == SQLITE_READONLY && readOnlyReason.isNotEmpty())
        return juce::Result::fail(readOnlyReason);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        return juce::Result::fail("The library's database is damaged");
    if (code == SQLITE_FULL)
        return juce::Result::fail("The disk is full");

    // SQLite's own words, such as "disk I/O error", as a sentence.
    const auto text = juce::String::fromUTF8(sqlite3_errmsg(database));
    return juce::Result::fail(text.substring(0, 1).toUpperCase() + text.substring(1));
}

/** The system's word for what keeps the file from being written, as "Read-only file system". */
juce::String whyNotWritable(const juce::File& file)
{
    for (const auto& entry : {file, file.getParentDirectory()})
        if (::faccessat(AT_FDCWD, entry.getFullPathName().toRawUTF8(), W_OK, AT_EACCESS) != 0)
            return juce::String::fromUTF8(std::strerror(errno));
    return {};
}

int bindValue(sqlite3_stmt* statement, int position, const ZOR_SqlValue& value)
{
    if (value.isVoid())
        return sqlite3_bind_null(statement, position);
    if (value.isDouble())
        return sqlite3_bind_double(statement, position, value);
    if (value.isString())
        return sqlite3_bind_text(statement, position, value.toString().toRawUTF8(), -1, SQLITE_TRANSIENT);
    return sqlite3_bind_int64(statement, position, static_cast<juce::int64>(value));
}

/** The journal's files beside a database. */
juce::File companionOf(const juce::File& file, const char* suffix)
{
    return file.getSiblingFile(file.getFileName() + suffix);
}

/** Whether the database is there but cannot be read for want of the right to write: the write-ahead journal needs a
    file of shared memory beside it, which a read-only folder does not let SQLite make. */
bool cannotBeWritten(sqlite3* database, const juce::File& file)
{
    if (database == nullptr || !file.existsAsFile())
        return false;

    const int code = sqlite3_exec(database, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) & 0xff;
    return code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_PERM;
}

/** A file name as SQLite takes it with options: a URI, with all but the plainest characters escaped. */
juce::String uriOf(const juce::File& file, const char* options)
{
    std::string uri = "file:";
    for (const char byte : file.getFullPathName().toStdString())
    {
        if (std::isalnum(static_cast<unsigned char>(byte)) != 0 ||
            std::string_view("/-_.~").find(byte) != std::string_view::npos)
            uri += byte;
        else
            uri += juce::String::formatted("%%%02X", static_cast<unsigned char>(byte)).toStdString();
    }
    return juce::String::fromUTF8(uri.c_str()) + "?" + options;
}

/** The framework reads past the end of a text that is not UTF-8, and a file that somebody else wrote may hold one.
    SQLite's own conversion puts a replacement character for what is not. */
juce::String readText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    if (juce::CharPointer_UTF8::isValidString(text, size))
        return juce::String::fromUTF8(text, size);

    const auto* wide = static_cast<const juce::CharPointer_UTF16::CharType*>(sqlite3_column_text16(statement, column));
    return wide != nullptr ? juce::String(juce::CharPointer_UTF16(wide)) : juce::String();
}

ZOR_SqlValue readCell(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column))
    {
        case SQLITE_INTEGER: return static_cast<juce::int64>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        case SQLITE_TEXT: return readText(statement, column);
        default: return {};
    }
}
} // namespace

SqlConnection::Link::Link(const juce::File& file, int wait) : handle(open(file)), waitMs(wait)
{
    if (handle != nullptr)
        sqlite3_busy_timeout(handle.get(), waitMs);
}

void SqlConnection::Link::reopen(const juce::String& name, int flags)
{
    handle = open(name, flags);
    if (handle != nullptr)
        sqlite3_busy_timeout(handle.get(), waitMs);
}

juce::File SqlConnection::scratchFolders()
{
    // One for each user, and only for that user: the copies hold the library, and the folder's name can be guessed.
    return zor::privateFolder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                                  .getChildFile("quarvo-library-" + juce::String(static_cast<int>(::geteuid()))));
}

SqlConnection::SqlConnection(const juce::File& file)
    : messageThreadLink(file, kMessageThreadWaitMs), workerLink(file, kWorkerWaitMs)
{
    if (cannotBeWritten(messageThreadLink.handle.get(), file))
    {
        openReadOnly(file);
        return;
    }

    // Kept in the file, so this changes something only once. Where the journal cannot be had (another instance in
    // the middle of a write, a file system without shared memory), the database stays as it was, and works, with
    // readers waiting for writers.
    if (auto* database = linkOfThisThread().handle.get())
    {
        const auto isWal = [](void* result, int, char** values, char**)
        {
            *static_cast<bool*>(result) = values[0] != nullptr && juce::String(values[0]).equalsIgnoreCase("wal");
            return SQLITE_OK;
        };
        sqlite3_exec(database, "pragma journal_mode = wal", isWal, &hasWriteAheadJournal, nullptr);
    }

    // Copying the journal into the database takes a while, which is work for the other threads.
    if (auto* database = messageThreadLink.handle.get())
        sqlite3_wal_autocheckpoint(database, 0);
}

/** Where SQLite can make no file beside the database, it can still read it as a file that nothing changes. A journal
    that a crash left holds the last writes, and may be needed to make sense of the file: the two are then read as a
    copy elsewhere, which SQLite may complete with what the journal holds. Either way the user's files stay as they
    are, for the next start that can write them. */
void SqlConnection::openReadOnly(const juce::File& file)
{
    readOnlyReason = whyNotWritable(file);
    const auto journal = companionOf(file, "-wal");
    auto name = uriOf(file, "immutable=1");
    if (journal.getSize() > 0)
    {
        // Another instance may be reading a copy of its own.
        if (const auto copies = scratchFolders(); copies != juce::File())
            scratch.emplace(copies);
        const auto copy = scratch ? scratch->folder.getChildFile(file.getFileName()) : juce::File();
        if (scratch && scratch->wasMade() && file.copyFileTo(copy) && journal.copyFileTo(companionOf(copy, "-wal")) &&
            copy.getSize() == file.getSize())
            name = uriOf(copy, "mode=ro");
        else
            scratch.reset();
    }

    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    messageThreadLink.reopen(name, flags);
    workerLink.reopen(name, flags);
}

SqlConnection::Handle SqlConnection::open(const juce::String& name, int flags)
{
    sqlite3* database = nullptr;
    const bool opened = sqlite3_open_v2(name.toRawUTF8(), &database, flags, nullptr) == SQLITE_OK;

    Handle owner(database, sqlite3_close);
    if (!opened)
        owner.reset();
    return owner;
}

SqlConnection::Handle SqlConnection::open(const juce::File& file)
{
    return open(file.getFullPathName(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

SqlConnection::Link& SqlConnection::linkOfThisThread()
{
    return juce::MessageManager::existsAndIsCurrentThread() ? messageThreadLink : workerLink;
}

bool SqlConnection::lastFailureWasBusy()
{
    return lastFailureOfThreadWasBusy;
}

juce::Result SqlConnection::execute(const juce::String& sql, const std::vector<ZOR_SqlValue>& values,
                                    const RowReceiver& receiveRow)
{
    return execute(linkOfThisThread(), sql, values, receiveRow);
}

juce::Result SqlConnection::execute(Link& link, const juce::String& sql, const std::vector<ZOR_SqlValue>& values,
                                    const RowReceiver& receiveRow)
{
    const std::scoped_lock guard(link.lock);
    lastFailureOfThreadWasBusy = false;
    auto* const database = link.handle.get();
    if (database == nullptr)
        return juce::Result::fail("The database could not be opened");

    // After some errors, a full disk among them, SQLite rolls back by itself. What follows must not be kept alone.
    if (link.isInTransaction && sqlite3_get_autocommit(database) != 0)
        return juce::Result::fail("The transaction was rolled back");

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql.toRawUTF8(), -1, &statement, nullptr) != SQLITE_OK)
        return lastFailure(database, readOnlyReason);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    int position = 0;
    for (const auto& value : values)
        if (bindValue(statement, ++position, value) != SQLITE_OK)
            return lastFailure(database, readOnlyReason);

    std::vector<ZOR_SqlValue> row(static_cast<size_t>(sqlite3_column_count(statement)));
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
    {
        int column = 0;
        for (auto& cell : row)
            cell = readCell(statement, column++);
        if (receiveRow)
            receiveRow(row);
    }
    return code == SQLITE_DONE ? juce::Result::ok() : lastFailure(database, readOnlyReason);
}

juce::Result SqlConnection::inTransaction(const std::function<juce::Result()>& work, Durability durability)
{
    auto& link = linkOfThisThread();
    const std::scoped_lock guard(link.lock);
    if (link.isInTransaction)
        return work();

    // With the write-ahead journal, "normal" makes a commit wait for no disk and still keeps the file sound; with
    // the rollback journal, a power cut could then damage it.
    const bool passes = durability == Durability::passing && hasWriteAheadJournal;
    if (passes)
        std::ignore = execute(link, "pragma synchronous = normal");

    auto result = runTransaction(link, work);
    if (passes)
    {
        const bool wasBusy = lastFailureWasBusy();
        std::ignore = execute(link, "pragma synchronous = full");
        lastFailureOfThreadWasBusy = wasBusy;
    }
    return result;
}

juce::Result SqlConnection::runTransaction(Link& link, const std::function<juce::Result()>& work)
{
    // "immediate" waits for other writers now. A reader that turns writer later would fail without waiting.
    auto result = execute(link, "begin immediate");
    if (result.failed())
        return result;

    const juce::ScopedValueSetter inside(link.isInTransaction, true);
    result = work();
    if (result.wasOk())
        result = execute(link, "commit");
    if (result.failed())
    {
        const bool wasBusy = lastFailureWasBusy();
        std::ignore = execute(link, "rollback");
        lastFailureOfThreadWasBusy = wasBusy;
    }
    return result;
}

juce::Result SqlConnection::backUpTo(const juce::File& target)
{
    auto& link = linkOfThisThread();
    const std::scoped_lock guard(link.lock);
    const auto folder = target.getParentDirectory();
    const auto draft = draftFor(target);

    bool copied = false;
    if (const auto copy =
            link.handle != nullptr && folder.createDirectory() ? open(draft) : Handle(nullptr, sqlite3_close))
    {
        if (auto* backup = sqlite3_backup_init(copy.get(), "main", link.handle.get(), "main"))
        {
            const bool complete = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && complete;
        }
    }

    auto result =
        copied ? renameFile(draft, target, IfExists::replace) : juce::Result::fail("The database could not be copied");
    if (result.failed())
        draft.deleteFile();
    return result;
}
} // namespace zor
