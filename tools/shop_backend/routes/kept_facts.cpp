/*
 * Mirrors the documents of one collection into a table of plain columns, all in SQL: keep makes
 * the table, replaces its triggers and then fills in the documents that have no row yet. The
 * triggers and that filling both take their insertion from insertRowsOf, so a row reads the same
 * whichever wrote it.
 */
#include "kept_facts.h"

#include "database.h"

#include <algorithm>

namespace shop_backend {

namespace {

// The insertion into `table` of the rows of the documents among `documents` (a table, or a
// row as a subquery) that meet `condition`.
std::string insertRowsOf(const std::string& table, const KeptFacts::Columns& columns, const std::string& documents,
    const std::string& condition)
{
    std::string names = "document_id, tenant_id";
    std::string values = "id, tenant_id";
    for (const auto& [name, expression] : columns) {
        names += ", " + name;
        values += ", " + expression;
    }
    return "INSERT INTO " + table + " (" + names + ") SELECT " + values + " FROM " + documents + " WHERE " + condition;
}

} // namespace

void KeptFacts::keep(Database& database, const std::string& table, std::string_view collection, const Columns& columns,
    const std::string& indexes)
{
    const std::string ofCollection = "collection = '" + std::string(collection) + "'";
    std::string definitions;
    for (const auto& column : columns)
        definitions += ", " + column.first;
    // The subquery gives the NEW values the column names of documents, so expressions over "body"
    // work unchanged inside a trigger.
    const std::string added = insertRowsOf(table, columns,
                                  "(SELECT NEW.id AS id, NEW.tenant_id AS tenant_id, NEW.collection AS collection, "
                                  "NEW.body AS body)",
                                  ofCollection)
        + ";";
    const std::string removed = "DELETE FROM " + table + " WHERE document_id = OLD.id;";
    auto guard = database.lock();
    const auto kept = [&database, &table](const auto& column) { return database.hasColumn(table, column.first); };
    // CREATE TABLE IF NOT EXISTS would leave a table without the new column; once dropped, it is
    // refilled by the last insertion.
    if (!std::ranges::all_of(columns, kept))
        database.execute("DROP TABLE IF EXISTS " + table);
    database.execute(
        "CREATE TABLE IF NOT EXISTS " + table + " (document_id INTEGER PRIMARY KEY, tenant_id NOT NULL" + definitions
        + "); " + indexes);
    // The update trigger has no WHEN: it deletes the old row and inserts one only if the document
    // is now in the collection, so a document moving in or out is followed.
    database.execute("DROP TRIGGER IF EXISTS " + table + "_added; DROP TRIGGER IF EXISTS " + table
        + "_changed; DROP TRIGGER IF EXISTS " + table + "_removed; CREATE TRIGGER " + table
        + "_added AFTER INSERT ON documents WHEN NEW." + ofCollection + " BEGIN " + added + " END; CREATE TRIGGER "
        + table + "_changed AFTER UPDATE ON documents BEGIN " + removed + " " + added + " END; CREATE TRIGGER " + table
        + "_removed AFTER DELETE ON documents WHEN OLD." + ofCollection + " BEGIN " + removed + " END;");
    // Rows already there are skipped and stay as they are, so keep can run again on a filled
    // table.
    database.execute(insertRowsOf(table, columns, "documents",
        ofCollection + " AND NOT EXISTS (SELECT 1 FROM " + table + " WHERE document_id = id)"));
}

} // namespace shop_backend
