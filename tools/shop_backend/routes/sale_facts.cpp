#include "sale_facts.h"

#include "database.h"
#include "list_key_sql.h"
#include "sales_collections.h"
#include "sqlite_statement.h"

#include <algorithm>
#include <utility>

namespace shop_backend {

namespace {

// A member's amount in minor units; what is no number counts 0.
std::string minorUnitsOf(const char* member)
{
    return std::string("CAST(round(coalesce(json_extract(body, '$.") + member + "'), 0) * 100) AS INTEGER)";
}

// Each column and the expression over a sale's "body" it keeps.
std::vector<std::pair<std::string, std::string>> columns()
{
    std::vector<std::pair<std::string, std::string>> kept {
        {"time_key", "substr(replace(json_extract(body, '$.date'), ' ', 'T') || 'T00:00:00', 1, 19)"},
        {"type", "json_extract(body, '$.type')"},
        {"amount_minor", minorUnitsOf("amount")},
        {"tax_minor", minorUnitsOf("tax_amount")},
        {"paid_in_cash", "coalesce(json_extract(body, '$.payment_method'), '') IN ('', 'Cash')"},
    };
    std::string searched;
    for (const std::string& member : SaleFacts::searchedMembers()) {
        kept.emplace_back(member + "_text", ListKeySql::searchText(member));
        searched += (searched.empty() ? "" : " || char(31) || ") + ("coalesce(" + ListKeySql::searchText(member) + ", '')");
    }
    kept.emplace_back("searched", searched);
    return kept;
}

// The insertion of the facts of the sales among `documents` (a table, or a row as a
// subquery) that meet `condition`.
std::string insertFactsOf(const std::string& documents, const std::string& condition)
{
    std::string names = "document_id, tenant_id";
    std::string values = "id, tenant_id";
    for (const auto& [name, expression] : columns()) {
        names += ", " + name;
        values += ", " + expression;
    }
    return "INSERT INTO sale_facts (" + names + ") SELECT " + values + " FROM " + documents + " WHERE " + condition;
}

} // namespace

SaleFacts::SaleFacts(Database& database)
    : database_(database)
{
    const std::string isSale = "collection = '" + std::string(sales_collections::sales) + "'";
    std::string definitions;
    for (const auto& [name, expression] : columns())
        definitions += ", " + name;
    const std::string added = insertFactsOf(
        "(SELECT NEW.id AS id, NEW.tenant_id AS tenant_id, NEW.collection AS collection, NEW.body AS body)", isSale)
        + ";";
    const std::string removed = "DELETE FROM sale_facts WHERE document_id = OLD.id;";
    std::string searchedTexts;
    for (const std::string& member : searchedMembers())
        searchedTexts += ", " + member + "_text";
    auto guard = database_.lock();
    // Without declared types, so that each column keeps its value as the expression gave it.
    database_.execute("CREATE TABLE IF NOT EXISTS sale_facts (document_id INTEGER PRIMARY KEY, tenant_id NOT NULL"
        + definitions
        + "); "
          // Each read of the register from an index alone: the list's filters, and the figures.
          "CREATE INDEX IF NOT EXISTS sale_facts_for_lists ON sale_facts (tenant_id, time_key, type, searched"
        + searchedTexts + "); "
          "CREATE INDEX IF NOT EXISTS sale_facts_for_figures "
          "ON sale_facts (tenant_id, time_key, type, amount_minor, tax_minor, paid_in_cash);");
    // The triggers follow this version's reading of the sales.
    database_.execute("DROP TRIGGER IF EXISTS sale_facts_added; DROP TRIGGER IF EXISTS sale_facts_changed; "
                      "DROP TRIGGER IF EXISTS sale_facts_removed; "
                      "CREATE TRIGGER sale_facts_added AFTER INSERT ON documents WHEN NEW."
        + isSale + " BEGIN " + added + " END; CREATE TRIGGER sale_facts_changed AFTER UPDATE ON documents BEGIN "
        + removed + " " + added + " END; CREATE TRIGGER sale_facts_removed AFTER DELETE ON documents WHEN OLD."
        + isSale + " BEGIN " + removed + " END;");
    // The sales a database held before it had the table.
    database_.execute(
        insertFactsOf("documents", isSale + " AND NOT EXISTS (SELECT 1 FROM sale_facts WHERE document_id = id)"));
}

const std::string& SaleFacts::expressionOf(const std::string& name)
{
    static const auto kept = columns();
    return std::ranges::find(kept, name, &std::pair<std::string, std::string>::first)->second;
}

const std::vector<std::string>& SaleFacts::searchedMembers()
{
    static const std::vector<std::string> members {"name", "contact_number", "contact", "serial", "remarks"};
    return members;
}

std::string SaleFacts::ofSalesWhere(const std::string& where)
{
    return "id IN (SELECT document_id FROM sale_facts WHERE tenant_id = ?1 AND (" + where + "))";
}

std::vector<std::int64_t> SaleFacts::totals(const std::string& tenantId, const DocumentStore::Selection& selection,
    const std::vector<std::string>& aggregates)
{
    std::string sums;
    for (const std::string& aggregate : aggregates)
        sums += (sums.empty() ? "" : ", ") + ("coalesce(" + aggregate + ", 0)");
    auto guard = database_.lock();
    // ?2 stands for the collection in DocumentStore's numbering; unbound, it is never read.
    auto row = database_.prepare(
        "SELECT " + sums + " FROM sale_facts WHERE tenant_id = ?1 AND (" + selection.where + ")");
    row.bind(1, tenantId);
    for (std::size_t i = 0; i < selection.values.size(); ++i)
        row.bind(static_cast<int>(i) + 3, selection.values[i]);
    row.step();
    std::vector<std::int64_t> figures;
    for (std::size_t i = 0; i < aggregates.size(); ++i)
        figures.push_back(row.integer(static_cast<int>(i)));
    return figures;
}

} // namespace shop_backend
