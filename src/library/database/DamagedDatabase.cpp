#include "library/database/DamagedDatabase.h"

#include "platform/Paths.h"
#include "platform/SafeWrite.h"

#include <sqlite3.h>

#include <cstring>

namespace zor
{
namespace
{
/** Long enough for another instance to finish a write; a busy file counts as sound. */
constexpr int kWaitForWritersMs = 2000;

juce::File companionOf(const juce::File& file, const char* suffix)
{
    return file.getSiblingFile(file.getFileName() + suffix);
}

bool isDamageCode(int code)
{
    code &= 0xff; // the primary code
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}
} // namespace

bool isDamagedDatabase(const juce::File& file)
{
    if (file.getSize() == 0)
        return false;

    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(file.getFullPathName().toRawUTF8(), &database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(database, sqlite3_close);
    if (opened != SQLITE_OK)
        return isDamageCode(opened);
    sqlite3_busy_timeout(database, kWaitForWritersMs);

    // The last connection to close would copy what a journal holds into the file, and delete the journal.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The quick check reads every page of every table and index, and stops at the first fault.
    bool isSound = true;
    const auto readVerdict = [](void* result, int, char** values, char**)
    {
        *static_cast<bool*>(result) = values[0] != nullptr && std::strcmp(values[0], "ok") == 0;
        return SQLITE_OK;
    };
    const int checked = sqlite3_exec(database, "pragma quick_check(1)", readVerdict, &isSound, nullptr);
    return checked == SQLITE_OK ? !isSound : isDamageCode(checked);
}

std::optional<juce::File> setAsideDamagedDatabase(const juce::File& file)
{
    const auto setAside =
        freeName(file.getSiblingFile(file.getFileNameWithoutExtension() + "-damaged" + file.getFileExtension()));

    // The journal first: it would otherwise be laid over the new database that takes the file's name.
    const auto journal = companionOf(file, "-wal");
    if (journal.exists() && renameFile(journal, companionOf(setAside, "-wal"), IfExists::fail).failed())
        return std::nullopt;
    if (renameFile(file, setAside, IfExists::fail).failed())
        return std::nullopt;

    companionOf(file, "-shm").deleteFile();
    return setAside;
}
} // namespace zor
