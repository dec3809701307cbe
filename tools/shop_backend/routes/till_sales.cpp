/*
 * Adds up the till's money figures inside the database instead of loading sales. foldShift and
 * foldSale differ only in their condition and share one fold over the sale facts, while
 * advanceCash and lastTerminalSeq read the stored documents themselves. The constructor adds the
 * index that lastTerminalSeq relies on.
 */
#include "till_sales.h"

#include "sale_facts.h"
#include "sale_reading.h"
#include "sales_collections.h"
#include "till_numbers.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// SQLite uses an index on expressions only when a query spells them the same way, so these must
// match the text in lastTerminalSeq.
constexpr const char* terminalKey = "json_extract(body, '$.terminal_id'), json_extract(body, '$.terminal_seq')";

} // namespace

TillSales::TillSales(DocumentStore& documents, SaleFacts& facts)
    : documents_(documents)
    , facts_(facts)
{
    documents_.addIndex("sales_by_terminal_seq", std::string(sales_collections::sales), terminalKey);
    // The shift's sales are found by their facts now.
    documents_.dropIndex("sales_by_shift");
}

TillSales::Fold TillSales::foldShift(const std::string& tenantId, const std::string& shiftUuid) const
{
    // A selection's own values are numbered from ?3 on, the second being ?4.
    return fold(tenantId, {.where = "shift_uuid = ?3", .values = {shiftUuid}});
}

TillSales::Fold TillSales::foldSale(const std::string& tenantId, const std::string& saleId) const
{
    return fold(tenantId, {.where = "document_id = ?3", .values = {saleId}});
}

TillSales::Fold TillSales::fold(const std::string& tenantId, const DocumentStore::Selection& sales) const
{
    // The order of these sums must match the order of Fold's fields. A plain sale with 500 in cash
    // and a discount of 50, next to an expense of 200 in cash, gives takings 500, expenseCash 200
    // and discount 50.
    const auto figures = facts_.totals(tenantId, sales,
        {"sum(CASE WHEN till_kind <> 'expense' THEN cash_minor END)",
            "sum(CASE WHEN till_kind = 'expense' THEN cash_minor END)",
            "sum(CASE WHEN till_kind = 'sale' THEN discount_minor END)"});
    return {figures[0], figures[1], figures[2]};
}

std::int64_t TillSales::advanceCash(const std::string& tenantId, const std::string& jobId) const
{
    return documents_
        .totals({tenantId, std::string(sales_collections::repairs)}, {.where = "id = ?3", .values = {jobId}},
            {"sum(" + SaleReading::tender("body", "cash", "$.advance_amount") + ")"})
        .at(0);
}

// The limit is handed over as text, and SQLite sorts every integer below any text, so without the
// CAST the comparison would let all integers through. The type condition keeps out numbers such as
// 7.5, which the integer read at the end is not meant for.
std::optional<std::int64_t> TillSales::lastTerminalSeq(const std::string& tenantId, const std::string& terminalId) const
{
    // The terminal's index read from its highest number down: its first match is the answer.
    const Json newest = documents_.selectUncounted(scopeOf(tenantId),
        {.where = "json_extract(body, '$.terminal_id') = ?3 "
                  "AND json_type(body, '$.terminal_seq') = 'integer' "
                  "AND json_extract(body, '$.terminal_seq') <= CAST(?4 AS INTEGER)",
            .values = {terminalId, std::to_string(kMostTillNumber)},
            .orderBy = "json_extract(body, '$.terminal_seq') DESC",
            .limit = 1});
    if (newest.empty())
        return std::nullopt;
    return newest.at(0).at("terminal_seq").get<std::int64_t>();
}

DocumentStore::Scope TillSales::scopeOf(const std::string& tenantId)
{
    return {tenantId, std::string(sales_collections::sales)};
}

} // namespace shop_backend
