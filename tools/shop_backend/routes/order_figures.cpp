/*
 * Builds the SQL expressions that turn an order's JSON body into plain columns, hands them to
 * KeptFacts with the indexes over them, and answers the totals from the resulting table. The
 * constructor sets the table up, so the queries here need no JSON and never open an order. Amounts
 * stay integers in minor units throughout, so sums gather no floating-point error.
 */
#include "order_figures.h"

#include "database.h"
#include "kept_facts.h"
#include "sales_collections.h"
#include "sqlite_statement.h"

#include <utility>
#include <vector>

namespace shop_backend {

namespace {

// Each column and the expression over an order's "body" it keeps.
std::vector<std::pair<std::string, std::string>> orderFigureColumns()
{
    const std::string created = "json_extract(body, '$.createdAt')";
    // A JSON null has the type 'null', which is not SQL NULL, so an order with "balance": null
    // counts as having one and owes 0. Without the member, a total of 100 and an advance of 30
    // give 10000 - 3000 = 7000.
    const std::string owed = "CASE WHEN json_type(body, '$.balance') IS NOT NULL THEN "
        + OrderFigures::minorUnits("$.balance") + " ELSE " + OrderFigures::minorUnits("$.total_amount") + " - "
        + OrderFigures::minorUnits("$.advance_amount") + " END";
    // A CASE that matches nothing yields NULL, which no BETWEEN finds. For made_at the suffix
    // fills up a bare day and the cut at 19 characters drops it again after a full time:
    // "2024-05-03" becomes "2024-05-03T00:00:00", and "2024-05-03 14:30:00" becomes
    // "2024-05-03T14:30:00".
    return {{"created_day",
                "CASE WHEN json_type(body, '$.createdAt') = 'text' AND " + created
                    + " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN substr(" + created + ", 1, 10) END"},
        {"owed_minor", owed},
        {"made_at",
            "CASE WHEN json_extract(body, '$.date') GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN "
            "substr(replace(json_extract(body, '$.date'), ' ', 'T') || 'T00:00:00', 1, 19) ELSE "
            "substr(json_extract(body, '$.createdAt'), 1, 19) END"},
        {"total_minor", "CAST(round(coalesce(json_extract(body, '$.total_amount'), 0) * 100) AS INTEGER)"}};
}

} // namespace

std::string OrderFigures::minorUnits(const std::string& path)
{
    const std::string type = "json_type(body, '" + path + "')";
    // The number as the document's JSON writes it, or the text itself.
    const std::string written = "(CASE " + type + " WHEN 'text' THEN json_extract(body, '" + path
        + "') ELSE body -> '" + path + "' END)";
    // GLOB yields 1 or 0, so the text is read from its second character when it starts with a
    // sign, else from its first.
    const std::string digits = "substr(" + written + ", 1 + (" + written + " GLOB '[-+]*'))";
    const std::string point = "instr(" + digits + ", '.')";
    const std::string whole = "(CASE WHEN " + point + " > 0 THEN substr(" + digits + ", 1, " + point + " - 1) ELSE "
        + digits + " END)";
    const std::string fraction = "(CASE WHEN " + point + " > 0 THEN substr(" + digits + ", " + point + " + 1) ELSE '' END)";
    // For 2.675 this is 2 * 100 + 67 + 1 = 268; for 12.5 the padding makes "50", so 1250. With no
    // third decimal, substr gives an empty text, which sorts before '5' and adds 0.
    const std::string minor = "(CAST(" + whole + " AS INTEGER) * 100 + CAST(substr(" + fraction
        + " || '00', 1, 2) AS INTEGER) + (substr(" + fraction + ", 3, 1) >= '5'))";
    const std::string plain = digits + " GLOB '*[0-9]*' AND " + digits + " NOT GLOB '*[^0-9.]*' AND " + digits
        + " NOT GLOB '*.*.*'";
    // The sign is put back after rounding the bare digits, which is what rounds -2.675 away from
    // zero, to -268.
    return "(CASE WHEN " + type + " IN ('integer', 'real', 'text') AND " + plain + " AND abs(json_extract(body, '"
        + path + "')) <= 9e13 THEN (CASE WHEN " + written + " GLOB '-*' THEN -" + minor + " ELSE " + minor
        + " END) ELSE 0 END)";
}

OrderFigures::OrderFigures(Database& database)
    : database_(database)
{
    // Each index starts with the shop and holds every column its query reads, so adding a column
    // to a query means adding it here too.
    KeptFacts::keep(database_, "order_figures", sales_collections::orders, orderFigureColumns(),
        "CREATE INDEX IF NOT EXISTS order_figures_by_day ON order_figures (tenant_id, created_day); "
        "CREATE INDEX IF NOT EXISTS order_figures_by_owed ON order_figures (tenant_id, owed_minor); "
        "CREATE INDEX IF NOT EXISTS order_figures_by_time ON order_figures (tenant_id, made_at, total_minor);");
}

OrderFigures::Totals OrderFigures::totals(
    const std::string& tenantId, const std::string& firstDay, const std::string& lastDay)
{
    auto guard = database_.lock();
    auto created = database_.prepare(
        "SELECT count(*) FROM order_figures WHERE tenant_id = ?1 AND created_day BETWEEN ?2 AND ?3");
    created.bind(1, tenantId);
    created.bind(2, firstDay);
    created.bind(3, lastDay);
    created.step();
    // Debts are taken over all the shop's orders, whatever the days asked for. Leaving out
    // negative figures keeps an overpaid order from hiding a debt: 500 and -200 give 500 and one
    // debtor. The sum over no rows is NULL, hence coalesce.
    auto owed = database_.prepare(
        "SELECT coalesce(sum(owed_minor), 0), count(*) FROM order_figures WHERE tenant_id = ?1 AND owed_minor > 0");
    owed.bind(1, tenantId);
    owed.step();
    return {created.integer(0), owed.integer(0), owed.integer(1)};
}

// The bounds compare as text, which follows time only because both sides have the same fixed form.
// A bare day as `to` would lose that day's orders, since "2024-05-31" sorts before
// "2024-05-31T09:00:00".
std::pair<std::int64_t, std::int64_t> OrderFigures::made(
    const std::string& tenantId, const std::string& from, const std::string& to)
{
    auto guard = database_.lock();
    auto select = database_.prepare("SELECT count(*), coalesce(sum(total_minor), 0) FROM order_figures WHERE "
                                    "tenant_id = ?1 AND made_at BETWEEN ?2 AND ?3");
    select.bind(1, tenantId).bind(2, from).bind(3, to);
    select.step();
    return {select.integer(0), select.integer(1)};
}

} // namespace shop_backend
