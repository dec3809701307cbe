#include "till_sales.h"

#include "checked_sum.h"
#include "document_store.h"
#include "minor_units.h"
#include "sales_collections.h"
#include "till_numbers.h"

#include <algorithm>
#include <cctype>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* shiftKey = "json_extract(body, '$.shift_uuid')";
constexpr const char* terminalKey = "json_extract(body, '$.terminal_id'), json_extract(body, '$.terminal_seq')";

std::string saleTextOf(const Json& record, const char* name)
{
    const auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string lowerTrimmed(std::string text)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::int64_t minorUnitsOf(const Json& record, const char* name)
{
    const auto found = record.find(name);
    return found == record.end() ? 0 : MinorUnits::of(*found).value_or(0);
}

// An expense takes its cash out of the drawer; every other kind of sale brings it in.
bool isExpense(const Json& sale)
{
    const std::string kind = saleTextOf(sale, "txn_kind");
    if (!kind.empty())
        return kind == "expense";
    return lowerTrimmed(saleTextOf(sale, "type")) == "expense";
}

// A sale of goods, not an advance, balance, return or expense; a record the till did not
// stamp counts as one unless it is an expense.
bool isPlainSale(const Json& sale)
{
    const std::string kind = saleTextOf(sale, "txn_kind");
    return kind.empty() || kind == "sale";
}

// The part of a sale paid in cash: its cash payments when it lists them, else all of it
// when its payment method is cash (or not given).
std::int64_t cashTender(const Json& sale)
{
    const auto payments = sale.find("payments");
    if (payments != sale.end() && payments->is_array() && !payments->empty()) {
        std::int64_t cash = 0;
        for (const Json& payment : *payments) {
            if (payment.is_object() && saleTextOf(payment, "tender") == "cash")
                cash = CheckedSum::held(cash, minorUnitsOf(payment, "amount"));
        }
        return cash;
    }
    const std::string method = lowerTrimmed(saleTextOf(sale, "payment_method"));
    return method.empty() || method == "cash" ? minorUnitsOf(sale, "amount") : 0;
}

} // namespace

TillSales::TillSales(DocumentStore& documents)
    : documents_(documents)
{
    const std::string sales(sales_collections::sales);
    documents_.addIndex("sales_by_shift", sales, shiftKey);
    documents_.addIndex("sales_by_terminal_seq", sales, terminalKey);
}

TillSales::ShiftFold TillSales::foldShift(const std::string& tenantId, const std::string& shiftUuid) const
{
    const Json sales = documents_
                           .select(scopeOf(tenantId),
                               {.where = std::string(shiftKey) + " = ?3", .values = {shiftUuid}})
                           .documents;
    ShiftFold fold;
    for (const Json& sale : sales) {
        fold.cash = CheckedSum::held(fold.cash, cashOf(sale));
        if (isExpense(sale)) {
            fold.expenses = CheckedSum::held(fold.expenses, minorUnitsOf(sale, "amount"));
            continue;
        }
        fold.sales = CheckedSum::held(fold.sales, minorUnitsOf(sale, "amount"));
        if (isPlainSale(sale))
            fold.discount = CheckedSum::held(fold.discount, minorUnitsOf(sale, "discount"));
    }
    return fold;
}

std::optional<std::int64_t> TillSales::lastTerminalSeq(const std::string& tenantId, const std::string& terminalId) const
{
    const Json newest = documents_
                            .select(scopeOf(tenantId),
                                {.where = "json_extract(body, '$.terminal_id') = ?3 "
                                          "AND json_type(body, '$.terminal_seq') = 'integer' "
                                          "AND json_extract(body, '$.terminal_seq') <= CAST(?4 AS INTEGER)",
                                    .values = {terminalId, std::to_string(kMostTillNumber)},
                                    .orderBy = "json_extract(body, '$.terminal_seq') DESC",
                                    .limit = 1})
                            .documents;
    if (newest.empty())
        return std::nullopt;
    return newest.at(0).at("terminal_seq").get<std::int64_t>();
}

std::int64_t TillSales::cashOf(const Json& sale)
{
    const std::int64_t cash = cashTender(sale);
    return isExpense(sale) ? CheckedSum::heldNegation(cash) : cash;
}

DocumentStore::Scope TillSales::scopeOf(const std::string& tenantId)
{
    return {tenantId, std::string(sales_collections::sales)};
}

} // namespace shop_backend
