#pragma once

#include "library/database/SqlConnection.h"

#include <string_view>

struct ZOR_SqlColumn
{
    std::string_view name;
    std::string_view definition; ///< the type and the constraints, in SQL
};

/** A table's name and columns. These are constants of the program, and all that is ever pasted into SQL. */
struct ZOR_TableSchema
{
    std::string_view name;
    std::span<const ZOR_SqlColumn> columns; ///< the first is the key
    std::span<const std::string_view> indexedColumns;
};

/** One row, with its cells addressed by column name. A new one is all NULL. */
class ZOR_SqlRecord
{
public:
    explicit ZOR_SqlRecord(const ZOR_TableSchema& table) : columns(table.columns), cells(columns.size()) {}

    const ZOR_SqlValue& operator[](std::string_view column) const { return cells.at(positionOf(column)); }
    ZOR_SqlValue& operator[](std::string_view column) { return cells.at(positionOf(column)); }

private:
    friend class ZOR_SqlTable;
    size_t positionOf(std::string_view column) const;

    std::span<const ZOR_SqlColumn> columns;
    std::vector<ZOR_SqlValue> cells;
};

/** Turns a schema into statements. A clause is SQL written in the program, with a "?" for each of its values. */
class ZOR_SqlTable
{
public:
    using RecordReceiver = std::function<void(const ZOR_SqlRecord&)>;

    ZOR_SqlTable(zor::SqlConnection& database, const ZOR_TableSchema& table);

    /** Whether the table and its indexes are there. It only reads, so it never waits for a writer. */
    bool isComplete();
    [[nodiscard]] juce::Result createIfMissing();

    [[nodiscard]] juce::Result select(const char* clause, const std::vector<ZOR_SqlValue>& values,
                                      const RecordReceiver& receive);
    [[nodiscard]] juce::Result selectAll(const RecordReceiver& receive);

    [[nodiscard]] juce::Result insert(const ZOR_SqlRecord& record);

    /** Writes all cells into the row that has the record's key. */
    [[nodiscard]] juce::Result updateById(const ZOR_SqlRecord& record);

    [[nodiscard]] juce::Result deleteWhere(const char* condition, const std::vector<ZOR_SqlValue>& values);

private:
    juce::String indexName(std::string_view column) const;

    zor::SqlConnection& connection;
    const ZOR_TableSchema schema;
    const juce::String name;
    juce::String columnList;
    juce::String markList;
};
