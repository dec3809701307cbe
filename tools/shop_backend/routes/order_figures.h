#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace shop_backend {

class Database;

// The figures of a shop's orders that the dashboard totals, kept in plain columns of the
// table "order_figures" beside the documents. Triggers on the documents keep them on every
// write (whoever writes), so that the month's totals read two indexes and no order:
//   created_day  the day of the order's "createdAt" ("yyyy-MM-dd"); NULL for a text
//                that starts with no such day
//   owed_minor   what it still owes, minor units: its "balance" when it has one (the
//                register clears it when an order is completed), else its "total_amount"
//                less its "advance_amount"
//   made_at      when the stock reports count it made: its own "date" when that starts
//                with a day ("yyyy-MM-ddTHH:mm:ss", a blank read as "T"), else its
//                "createdAt", to the second
//   total_minor  its "total_amount" in minor units, rounded as SQLite rounds
// Each amount is read as MinorUnits reads it: a number from the very text the document
// keeps, rounded half away from zero at the third decimal as written, nothing beyond
// 9e13; a text only when it writes a plain decimal; anything else counts 0.
class OrderFigures {
public:
    explicit OrderFigures(Database& database);

    struct Totals {
        std::int64_t created = 0; // orders made from firstDay to lastDay
        std::int64_t owed = 0; // what the orders that owe anything owe together, minor units
        std::int64_t debtors = 0; // how many owe anything
    };
    // `firstDay` and `lastDay` as "yyyy-MM-dd".
    [[nodiscard]] Totals totals(const std::string& tenantId, const std::string& firstDay, const std::string& lastDay);

    // The number and the total in minor units of the orders made from `from` to `to`
    // (both as made_at writes them, included).
    [[nodiscard]] std::pair<std::int64_t, std::int64_t> made(
        const std::string& tenantId, const std::string& from, const std::string& to);

    // The SQL reading of the money member `path` ("$.balance") of a document's "body" in
    // minor units, as described above.
    [[nodiscard]] static std::string minorUnits(const std::string& path);

private:
    Database& database_;
};

} // namespace shop_backend
