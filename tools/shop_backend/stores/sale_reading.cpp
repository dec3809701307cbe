/*
 * Builds SQL text that reads a stored sale's JSON inside a query; nothing is run here. The larger
 * expressions are put together from text() and minorUnits(), which turn an absent member into ''
 * or 0, so that comparisons on them do not meet a NULL. Arguments are pasted into the SQL as they
 * stand, so they must be fixed text or SQL expressions, never a user's input.
 */
#include "sale_reading.h"

namespace shop_backend {

namespace {

// Blanks as the till trims them.
constexpr const char* kBlanks = "' ' || char(9, 10, 11, 12, 13)";

std::string extract(const std::string& json, const std::string& path)
{
    return "json_extract(" + json + ", '" + path + "')";
}

std::string trimmedLower(const std::string& expression)
{
    return "lower(trim(" + expression + ", " + kBlanks + "))";
}

// The tender a payment method names, as the till names it.
std::string tenderOfMethod(const std::string& json)
{
    // An absent method reads as '' and so counts as cash; a NULL would match no branch and come
    // out as other.
    const std::string method = trimmedLower(SaleReading::text(json, "$.payment_method"));
    return "CASE WHEN " + method + " IN ('', 'cash') THEN 'cash' WHEN " + method + " = 'card' THEN 'card' WHEN "
        + method + " IN ('bank', 'bank transfer', 'transfer') THEN 'bank' WHEN " + method
        + " = 'wallet' THEN 'wallet' ELSE 'other' END";
}

// Tests only the shape of the start: '2024-05-07T10:15' passes, and businessDay() cuts it to
// 2024-05-07, while '7/5/2024' fails.
std::string isDay(const std::string& text)
{
    return text + " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'";
}

} // namespace

std::string SaleReading::minorUnits(const std::string& json, const std::string& path)
{
    // The cast cuts decimals off, so the rounding must come first: 0.29 * 100 is
    // 28.999999999999996 as a real and would become 28 instead of 29.
    return "CAST(round(coalesce(" + extract(json, path) + ", 0) * 100) AS INTEGER)";
}

std::string SaleReading::text(const std::string& json, const std::string& path)
{
    return "coalesce(CAST(" + extract(json, path) + " AS TEXT), '')";
}

// Listed payments count with their own amounts, and amountPath is then not used: 10.00 in cash and
// 5.50 by card give 1000 for cash, 550 for card and 0 for wallet, as total() over no rows is 0.
std::string SaleReading::tender(const std::string& json, const std::string& tender, const std::string& amountPath)
{
    // The payments are summed as reals, which never fail as a sum of integers past 64 bits
    // does: a sale stored before its payments were checked may hold any.
    return "CASE WHEN json_type(" + json + ", '$.payments') = 'array' AND json_array_length(" + json
        + ", '$.payments') > 0 THEN (SELECT CAST(total(" + minorUnits("p.value", "$.amount")
        + ") AS INTEGER) FROM json_each(" + json
        + ", '$.payments') AS p WHERE p.type = 'object' AND json_extract(p.value, '$.tender') = '" + tender
        + "') WHEN " + tenderOfMethod(json) + " = '" + tender + "' THEN " + minorUnits(json, amountPath)
        + " ELSE 0 END";
}

std::string SaleReading::kind(const std::string& json)
{
    const std::string given = text(json, "$.txn_kind");
    const std::string type = trimmedLower(text(json, "$.type"));
    const std::string remarks = text(json, "$.remarks");
    // The order of the tests decides: remarks that hold both markers make an advance, because
    // ADV_PAID is looked for first.
    return "CASE WHEN " + given + " IN ('sale', 'advance', 'balance', 'return', 'expense') THEN " + given + " WHEN "
        + type + " = 'expense' THEN 'expense' WHEN instr(" + remarks + ", '| ADV_PAID:') > 0 THEN 'advance' WHEN instr("
        + remarks + ", '| ADV_AMT:') > 0 THEN 'balance' WHEN " + type + " = 'repairing' AND instr(lower(" + remarks
        + "), 'advance') > 0 THEN 'advance' ELSE 'sale' END";
}

std::string SaleReading::businessDay(const std::string& json)
{
    const std::string tradingDay = text(json, "$.business_date");
    const std::string date = text(json, "$.date");
    // The last choice is not tested for its shape: the first ten characters of createdAt are taken
    // as they are, '' when it is absent.
    return "CASE WHEN " + isDay(tradingDay) + " THEN substr(" + tradingDay + ", 1, 10) WHEN " + isDay(date)
        + " THEN substr(" + date + ", 1, 10) ELSE substr(" + text(json, "$.createdAt") + ", 1, 10) END";
}

} // namespace shop_backend
