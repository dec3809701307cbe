#pragma once

#include <string>

namespace shop_backend {

// One reading of a stored sale for every figure the shop is shown: its amounts, the part
// of it paid by each tender, its kind and its business day, each as the till reads the
// sale it mirrors. They are SQL expressions over the JSON of a sale (`json`: a document's
// "body", or an expression giving one), so that the register's facts, the audit's tables
// and the shifts' cash all sum the same columns, and none reads a member its own way.
class SaleReading {
public:
    // The money member `path` ("$.amount") in minor units; 0 when it is absent or no
    // number. A stored sale's money has at most two decimals (SaleAmounts), so the product
    // is a whole number before it is rounded.
    [[nodiscard]] static std::string minorUnits(const std::string& json, const std::string& path);
    // The member `path` as text; "" when it is absent.
    [[nodiscard]] static std::string text(const std::string& json, const std::string& path);
    // The part of the money member `amountPath` paid by `tender` ("cash", "card", "bank",
    // "wallet" or "other"), minor units: the payments of that tender when the record lists
    // any, else all of it when its "payment_method" is that tender as the till names one
    // (trimmed, in any letter case; no method is cash, "bank transfer" and "transfer" are
    // bank, a name it does not know is other).
    [[nodiscard]] static std::string tender(
        const std::string& json, const std::string& tender, const std::string& amountPath = "$.amount");
    // "sale", "advance", "balance", "return" or "expense": its "txn_kind" when it is one of
    // them, else an expense by its "type", an order's advance or balance by the markers of
    // its "remarks", a repair's advance by "advance" in them, and otherwise a sale.
    [[nodiscard]] static std::string kind(const std::string& json);
    // The day the sale counts on, "yyyy-MM-dd": its "business_date" (the till's trading
    // day), else the day of its "date", else of its "createdAt".
    [[nodiscard]] static std::string businessDay(const std::string& json);
};

} // namespace shop_backend
