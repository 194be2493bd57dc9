#pragma once

#include "library/FileManager.h"
#include "library/database/PersistentStore.h"
#include "support/Signals.h"

#include <filesystem>
#include <map>

/** A library of many samples, with favourites, recents and tags, damaged in the ways that disks and programs damage
    files, and the rows that can still be read from it, as SQLite itself tells from the sound file. Header only, for
    the headless tests and those of the real program alike. */
namespace test::damaged
{
enum class Damage
{
    cutOffInTheMiddle, ///< where a part of the samples' rows lies on either side
    garbageAfterTheHeader,
    garbageOverTheHeader
};

struct NamedDamage
{
    Damage damage;
    const char* name;
};

inline constexpr NamedDamage kDamages[]{{Damage::cutOffInTheMiddle, "CutOffInTheMiddle"},
                                        {Damage::garbageAfterTheHeader, "GarbageAfterTheHeader"},
                                        {Damage::garbageOverTheHeader, "GarbageOverTheHeader"}};

constexpr int kNumSamples = 120;
constexpr const char* kTables[]{"samples", "favorite_samples", "recent_samples", "tags"};
constexpr size_t kHeaderBytes = 100, kGarbageBytes = 8192;

/** Each table's rows by id, as text; for samples only what a rebuild leaves as it is. */
using Rows = std::map<juce::String, std::map<juce::int64, juce::String>>;

inline Rows rowsOf(const juce::File& database)
{
    Rows rows;
    zor::SqlConnection connection(database);
    for (const juce::String table : kTables)
    {
        const auto columns = table == "samples" ? "_ID, uuid, local_path, name, primaryTag" : "*";
        std::ignore = connection.execute("select " + juce::String(columns) + " from " + table, {},
                                         [&](std::span<const ZOR_SqlValue> row)
                                         {
                                             juce::StringArray cells;
                                             for (const auto& cell : row.subspan(1))
                                                 cells.add(cell.toString());
                                             rows[table][row[0]] = cells.joinIntoString("|");
                                         });
    }
    return rows;
}

inline juce::File databaseFile()
{
    return ZOR_FileManager::getInstance()->getDatabaseFile();
}

/** The samples' files lie in the Imported folder, a folder for each tag, so that a rebuild changes none of them. */
inline void writeLibrary()
{
    auto& store = *ZOR_PersistentStore::getInstance();
    const auto& files = *ZOR_FileManager::getInstance();
    const auto tone = test::makeSine(110.0, 0.01);
    for (int number = 0; number < kNumSamples; ++number)
    {
        const auto tag = "Tag" + juce::String(number % 4);
        const auto file =
            test::writeWav(files.getFolderForTag(tag).getChildFile("s" + juce::String(number) + ".wav"), tone);
        const ZOR_SampleDescriptor record{.name = file.getFileName(),
                                          .local_path = files.toStoredPath(file),
                                          .hash = "h",
                                          .uuid = juce::Uuid().toDashedString(),
                                          .midiNote = "45",
                                          .detectedPitch = 110.0,
                                          .primaryTag = tag};
        std::ignore = store.insertSampleRow(record);
        std::ignore = store.addTag(tag);
        if (number % 3 == 0)
            std::ignore = store.setFavourite(record.uuid, true);
        if (number % 5 == 0)
            std::ignore = store.touchRecent(record);
    }
    ZOR_PersistentStore::deleteInstance(); // closed as the program closes it, with its journal written in
}

/** Where each table keeps its rows: the leaf pages, in the order of their keys, and how many rows each holds. */
inline std::map<juce::String, std::vector<std::pair<juce::int64, int>>> leafPages(zor::SqlConnection& connection)
{
    std::map<juce::String, std::vector<std::pair<juce::int64, int>>> pages;
    for (const juce::String table : kTables)
        std::ignore = connection.execute(
            "select pageno, ncell from dbstat where name = ? and pagetype = 'leaf' order by path", {table},
            [&](std::span<const ZOR_SqlValue> row) { pages[table].emplace_back(row[0], static_cast<int>(row[1])); });
    return pages;
}

struct Damaged
{
    Rows all;      ///< as the library was
    Rows readable; ///< on the pages that the damage has left whole
};

inline Damaged damage(Damage how)
{
    const auto file = databaseFile();
    const auto all = rowsOf(file);
    juce::int64 pageSize = 0;
    std::map<juce::String, std::vector<std::pair<juce::int64, int>>> pages;
    {
        zor::SqlConnection connection(file);
        std::ignore =
            connection.execute("pragma page_size", {}, [&](std::span<const ZOR_SqlValue> row) { pageSize = row[0]; });
        pages = leafPages(connection);
    }

    const auto size = file.getSize();
    const auto [from, to] = how == Damage::cutOffInTheMiddle ? std::pair(size * 3 / 4 - 480, size)
                            : how == Damage::garbageAfterTheHeader
                                ? std::pair<juce::int64, juce::int64>(kHeaderBytes, kHeaderBytes + kGarbageBytes)
                                : std::pair<juce::int64, juce::int64>(0, kHeaderBytes);
    if (how == Damage::cutOffInTheMiddle)
        std::filesystem::resize_file(file.getFullPathName().toStdString(), static_cast<std::uintmax_t>(from));
    else
    {
        juce::Random random(29);
        juce::FileOutputStream stream(file);
        stream.setPosition(from);
        for (auto at = from; at < to; ++at)
            stream.writeByte(static_cast<char>(random.nextInt(256)));
    }

    Rows readable;
    for (const auto& [table, leaves] : pages)
    {
        auto row = all.at(table).begin();
        for (const auto& [page, numRows] : leaves)
        {
            const bool isWhole = page * pageSize <= from || (page - 1) * pageSize >= to;
            for (int i = 0; i < numRows; ++i, ++row)
                if (isWhole)
                    readable[table].insert(*row);
        }
    }
    return {all, readable};
}

/** The rows of `some` that `all` lacks, or has under another id, a line each. */
inline juce::String rowsMissing(const Rows& some, const Rows& all)
{
    juce::String missing;
    for (const auto& [table, rows] : some)
        for (const auto& [id, text] : rows)
            if (!all.contains(table) || !all.at(table).contains(id) || all.at(table).at(id) != text)
                missing << table << " " << id << ": " << text << "\n";
    return missing;
}
} // namespace test::damaged
