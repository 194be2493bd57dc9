/*
 * Builds SQL text from a table schema and runs it through the connection it was given. Column
 * names and question marks are joined once, at construction, and their shared order ties each
 * record cell to its column in reads, inserts and updates. Names and clauses enter the statement
 * as raw text, while values are bound.
 */
#include "library/database/SqlTable.h"

namespace
{
juce::String text(std::string_view view)
{
    return {view.data(), view.size()};
}

template <typename Describe>
juce::String listOf(std::span<const ZOR_SqlColumn> columns, Describe describe)
{
    juce::StringArray items;
    for (const auto& column : columns)
        items.add(describe(column));
    return items.joinIntoString(", ");
}
} // namespace

// An unknown column gives the number of columns, one past the last valid position.
size_t ZOR_SqlRecord::positionOf(std::string_view column) const
{
    return static_cast<size_t>(std::ranges::find(columns, column, &ZOR_SqlColumn::name) - columns.begin());
}

ZOR_SqlTable::ZOR_SqlTable(zor::SqlConnection& database, const ZOR_TableSchema& table)
    : connection(database),
      schema(table),
      name(text(table.name)),
      columnList(listOf(table.columns, [](const auto& column) { return text(column.name); })),
      markList(listOf(table.columns, [](const auto&) { return "?"; }))
{
}

juce::String ZOR_SqlTable::indexName(std::string_view column) const
{
    // Index names share one namespace across the database, hence the table's name in front: column
    // uuid of table samples gives samples_uuid.
    return name + "_" + text(column);
}

bool ZOR_SqlTable::isComplete()
{
    int numFound = 0;
    std::vector<ZOR_SqlValue> names{name};
    for (const auto column : schema.indexedColumns)
        names.emplace_back(indexName(column));

    const auto marks = juce::StringArray::fromTokens(juce::String::repeatedString("? ", (int)names.size()), false);
    const auto counted =
        connection.execute("select count(*) from sqlite_master where name in (" + marks.joinIntoString(", ") + ")",
                           names, [&](std::span<const ZOR_SqlValue> row) { numFound = row[0]; });
    // A failed query counts as incomplete.
    return counted.wasOk() && numFound == static_cast<int>(names.size());
}

juce::Result ZOR_SqlTable::createIfMissing()
{
    const auto definitions =
        listOf(schema.columns, [](const auto& column) { return text(column.name) + " " + text(column.definition); });
    // An existing table is left as it is, even when its columns differ from the schema.
    auto result = connection.execute("CREATE TABLE IF NOT EXISTS " + name + " (" + definitions + ")");

    for (const auto column : schema.indexedColumns)
        if (result.wasOk())
            result = connection.execute("CREATE INDEX IF NOT EXISTS " + indexName(column) + " ON " + name + " (" +
                                        text(column) + ")");
    return result;
}

juce::Result ZOR_SqlTable::select(const char* clause, const std::vector<ZOR_SqlValue>& values,
                                  const RecordReceiver& receive)
{
    // One record serves every row and is overwritten by the next, so a receiver that keeps it must
    // copy it. Rows handed over before a failure are not taken back.
    ZOR_SqlRecord record(schema);
    return connection.execute("select " + columnList + " from " + name + " " + clause, values,
                              [&](std::span<const ZOR_SqlValue> row)
                              {
                                  std::ranges::copy(row, record.cells.begin());
                                  receive(record);
                              });
}

juce::Result ZOR_SqlTable::selectAll(const RecordReceiver& receive)
{
    return select("order by _ID", {}, receive);
}

juce::Result ZOR_SqlTable::insert(const ZOR_SqlRecord& record)
{
    return connection.execute("insert into " + name + " (" + columnList + ") values (" + markList + ")", record.cells);
}

juce::Result ZOR_SqlTable::updateById(const ZOR_SqlRecord& record)
{
    // With three columns the plain marks are numbered 1 to 3, and ?1 reads the first cell again,
    // so _ID has to be the schema's first column. An id that matches no row still succeeds.
    return connection.execute("update " + name + " set (" + columnList + ") = (" + markList + ") where _ID = ?1",
                              record.cells);
}

juce::Result ZOR_SqlTable::deleteWhere(const char* condition, const std::vector<ZOR_SqlValue>& values)
{
    return connection.execute("delete from " + name + " where " + condition, values);
}
