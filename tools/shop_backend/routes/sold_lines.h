#pragma once

#include "text_key_index.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shop_backend {

class Database;

// Every item line of a shop's counter sales (type "product", or none), one row each in
// the table "sold_lines", kept by SQLite triggers on the documents as sales are written,
// changed and deleted; so the stock reports read a year of lines in time order without
// reading a sale's JSON. A line keeps the sale's own local time, its item ("id" and
// "inventory_type", both empty for a typed-in line), its name, units, value (its share of
// the bill after the sale's discount) and, when the sale stored one, its cost
// ("unit_cost" times the units), all money in minor units.
class SoldLines {
public:
    // Local times as the sales write them, "yyyy-MM-ddTHH:mm:ss"; both ends included.
    struct Period {
        std::string from = "";
        std::string to = "9999";
    };
    // Its texts are valid while it is visited.
    struct Line {
        std::int64_t saleId = 0;
        std::string_view soldAt;
        std::string_view kind; // "frame", "lens", "contact_lens", "product", another, or empty
        std::string_view itemId; // empty for a typed-in line
        std::string_view name;
        std::int64_t units = 0;
        std::int64_t value = 0;
        std::optional<std::int64_t> cost;
    };

    // Makes the table and its triggers, and fills it from the sales already held.
    explicit SoldLines(Database& database);

    // Each line of the period, in time order, the lines of one sale together.
    void scan(const std::string& tenantId, const Period& period, const std::function<void(const Line&)>& visit) const;
    // The items (kind, a unit separator, id) sold at or after `since`.
    [[nodiscard]] TextKeyIndex itemsSoldSince(
        const std::string& tenantId, const std::string& since) const;
    // The item's last sale ever, when it has one.
    [[nodiscard]] std::optional<std::string> lastSold(
        const std::string& tenantId, std::string_view kind, std::string_view itemId) const;

private:
    Database& database_;
};

} // namespace shop_backend
