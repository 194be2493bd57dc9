#pragma once

#include "library/database/SqlConnection.h"

#include <map>

namespace zor
{
/** A row as it lies in the file: its key, and its cells in the order of the table's columns. The key column's own
    cell is void, since SQLite keeps the key apart. */
struct SurvivingRow
{
    juce::int64 id = 0;
    std::vector<ZOR_SqlValue> cells;
};

/** The name under which rows are given whose table can no longer be told. */
inline constexpr auto kTableUnknown = "";

/** Reads what can still be read from an SQLite file that SQLite itself refuses: it goes through the file's pages
    as they lie, with what its write-ahead journal holds laid over them, so that a damaged header, a damaged table
    of tables or a cut-off file loses only the rows on the pages that are gone. Rows are given by table name, in
    the order of their pages. The pages that the file has freed are left out where it can still tell which they
    are. Any thread; it only reads. */
std::map<juce::String, std::vector<SurvivingRow>> readSurvivingRows(const juce::File& file);
} // namespace zor
