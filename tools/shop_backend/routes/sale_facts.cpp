#include "sale_facts.h"

#include "database.h"
#include "kept_facts.h"
#include "list_key_sql.h"
#include "sale_reading.h"
#include "sales_collections.h"
#include "sqlite_statement.h"

#include <utility>

namespace shop_backend {

namespace {

// Up to this many matches, a page is ordered among the matches alone: sorting them costs
// less than a pass along an order's index, which may read every sale to reach them.
constexpr std::int64_t kFewMatches = 1000;

// The order key of the register's sort name `sortBy`, from the members a sale keeps it in.
std::string saleSortKey(const std::string& sortBy)
{
    if (sortBy == "created_at")
        return ListKeySql::sortKey({"createdAt"}, false);
    if (sortBy == "contact_number")
        return ListKeySql::sortKey({"contact_number", "contact"}, false);
    return ListKeySql::sortKey({sortBy}, sortBy == "amount");
}

// Each column and the expression over a sale's "body" it keeps.
std::vector<std::pair<std::string, std::string>> columns()
{
    std::vector<std::pair<std::string, std::string>> kept {
        {"time_key", "substr(replace(json_extract(body, '$.date'), ' ', 'T') || 'T00:00:00', 1, 19)"},
        {"type", "json_extract(body, '$.type')"},
        {"amount_minor", SaleReading::minorUnits("body", "$.amount")},
        {"tax_minor", SaleReading::minorUnits("body", "$.tax_amount")},
        {"discount_minor", SaleReading::minorUnits("body", "$.discount")},
        {"cash_minor", SaleReading::tender("body", "cash")},
        {"till_kind", SaleReading::kind("body")},
        {"day_key", SaleReading::businessDay("body")},
        {"shift_uuid", SaleReading::text("body", "$.shift_uuid")},
    };
    std::string searched;
    for (const std::string& member : SaleFacts::searchedMembers()) {
        kept.emplace_back(member + "_text", ListKeySql::searchText(member));
        searched += (searched.empty() ? "" : " || char(31) || ") + ("coalesce(" + ListKeySql::searchText(member) + ", '')");
    }
    kept.emplace_back("searched", searched);
    for (const std::string& sortBy : SaleFacts::sortNames())
        kept.emplace_back(SaleFacts::keyOf(sortBy), saleSortKey(sortBy));
    return kept;
}

} // namespace

SaleFacts::SaleFacts(Database& database, DocumentStore& documents)
    : database_(database)
    , documents_(documents)
{
    // What the register filters a sorted page by, after each order key, so that the page
    // is found in the index alone.
    std::string sortIndexes;
    for (const std::string& sortBy : sortNames()) {
        sortIndexes += "CREATE INDEX IF NOT EXISTS sale_facts_by_" + sortBy + " ON sale_facts (tenant_id, "
            + keyOf(sortBy) + ", document_id, time_key, type, searched); ";
    }
    // Each read of the register from an index alone: the list's filters, its orders, and
    // the figures.
    KeptFacts::keep(database_, "sale_facts", sales_collections::sales, columns(),
        "CREATE INDEX IF NOT EXISTS sale_facts_for_lists ON sale_facts (tenant_id, type, time_key, searched); "
            + sortIndexes
            + "CREATE INDEX IF NOT EXISTS sale_facts_for_figures "
              "ON sale_facts (tenant_id, time_key, type, till_kind, amount_minor, tax_minor, cash_minor); "
              "CREATE INDEX IF NOT EXISTS sale_facts_by_day "
              "ON sale_facts (tenant_id, day_key, till_kind, amount_minor, cash_minor); "
              "CREATE INDEX IF NOT EXISTS sale_facts_by_shift "
              "ON sale_facts (tenant_id, shift_uuid, till_kind, cash_minor, discount_minor);");
}

const std::vector<std::string>& SaleFacts::searchedMembers()
{
    static const std::vector<std::string> members {"name", "contact_number", "contact", "serial", "remarks"};
    return members;
}

const std::vector<std::string>& SaleFacts::sortNames()
{
    static const std::vector<std::string> names {
        "created_at", "name", "contact_number", "serial", "amount", "date", "type"};
    return names;
}

std::string SaleFacts::keyOf(const std::string& sortBy)
{
    return sortBy + "_key";
}

std::string SaleFacts::matching(
    const std::string& columns, const DocumentStore::Selection& selection, const std::string& rest)
{
    return "SELECT " + columns + " FROM sale_facts WHERE tenant_id = ?1 AND (" + selection.where + ")" + rest;
}

void SaleFacts::bindMatching(
    SqliteStatement& statement, const std::string& tenantId, const DocumentStore::Selection& selection)
{
    // ?2 stands for the collection in DocumentStore's numbering; unbound, it is never read.
    statement.bind(1, tenantId);
    for (std::size_t i = 0; i < selection.values.size(); ++i)
        statement.bind(static_cast<int>(i) + 3, selection.values[i]);
}

DocumentStore::Page SaleFacts::select(const std::string& tenantId, const DocumentStore::Selection& selection)
{
    // One hold of the database for the count, the page and its sales, so that they agree.
    auto guard = database_.lock();
    // The count's pass keeps the matches' ids as well: a page of few matches is then
    // ordered among them alone, where a second pass in order could read every sale for a
    // search that finds only old ones.
    auto matches = database_.prepare(matching("count(*), json_group_array(document_id)", selection));
    bindMatching(matches, tenantId, selection);
    matches.step();
    const std::int64_t total = matches.integer(0);
    const std::string cut = " ORDER BY " + selection.orderBy + " LIMIT " + std::to_string(selection.limit)
        + " OFFSET " + std::to_string(selection.offset);
    const bool few = total <= kFewMatches;
    auto page = database_.prepare(few
            ? "SELECT document_id FROM sale_facts WHERE document_id IN (SELECT value FROM json_each(?1))" + cut
            : matching("document_id", selection, cut));
    if (few)
        page.bind(1, matches.text(1));
    else
        bindMatching(page, tenantId, selection);
    std::vector<std::int64_t> rowIds;
    while (page.step())
        rowIds.push_back(page.integer(0));
    return {documents_.findEach({tenantId, std::string(sales_collections::sales)}, rowIds), total};
}

std::vector<std::int64_t> SaleFacts::totals(const std::string& tenantId, const DocumentStore::Selection& selection,
    const std::vector<std::string>& aggregates)
{
    std::string sums;
    for (const std::string& aggregate : aggregates)
        sums += (sums.empty() ? "" : ", ") + ("coalesce(" + aggregate + ", 0)");
    auto guard = database_.lock();
    auto row = database_.prepare(matching(sums, selection));
    bindMatching(row, tenantId, selection);
    row.step();
    std::vector<std::int64_t> figures;
    for (std::size_t i = 0; i < aggregates.size(); ++i)
        figures.push_back(row.integer(static_cast<int>(i)));
    return figures;
}

} // namespace shop_backend
