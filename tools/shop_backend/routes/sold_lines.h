#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace shop_backend {

class Database;

// Every item line of a shop's counter sales (type "product", or none), one row each in
// the table "sold_lines", kept by SQLite triggers on the documents as sales are written,
// changed and deleted; so the stock reports add a year of lines up without reading a
// sale's JSON. A line keeps the sale's own local time, its item ("id" and
// "inventory_type", both empty for a typed-in line), its name, units, value and, when the
// sale stored one, its cost ("unit_cost" times the units), all money in minor units.
class SoldLines {
public:
    // Local times as the sales write them, "yyyy-MM-ddTHH:mm:ss"; both ends included.
    struct Period {
        std::string from = "";
        std::string to = "9999";
    };
    // The lines of one item (or one typed-in name) over a period.
    struct ItemSales {
        std::string kind; // "frame", "lens", "contact_lens", "product" or empty
        std::string itemId; // empty for a typed-in line
        std::string name; // as the newest line wrote it
        std::int64_t units = 0;
        std::int64_t value = 0;
        std::int64_t costedValue = 0; // the value of the lines that carry a cost
        std::int64_t cost = 0;
        std::int64_t costedLines = 0;
        std::int64_t uncostedLines = 0;
        std::string lastSold;
    };
    // The lines of one day ("yyyy-MM-dd") or month ("yyyy-MM").
    struct Bucket {
        std::string bucket;
        std::int64_t units = 0;
        std::int64_t value = 0;
        std::int64_t costedValue = 0;
        std::int64_t cost = 0;
        std::int64_t costedLines = 0;
    };
    // The bills of a period: all of them, and those holding lines of each category.
    struct Bills {
        std::int64_t all = 0;
        std::map<std::string, std::int64_t> byCategory;
        std::int64_t withStock = 0; // bills holding a line of a stock item
    };

    // Makes the table and its triggers, and fills it from the sales already held.
    explicit SoldLines(Database& database);

    // Best sellers first: by value, then units, then name.
    [[nodiscard]] std::vector<ItemSales> byItem(const std::string& tenantId, const Period& period) const;
    // `bucketLength` 10 for days, 7 for months; in time order.
    [[nodiscard]] std::vector<Bucket> byBucket(
        const std::string& tenantId, const Period& period, int bucketLength) const;
    [[nodiscard]] Bills bills(const std::string& tenantId, const Period& period) const;
    // The first and last time of the period's lines; empty texts when it has none.
    [[nodiscard]] std::pair<std::string, std::string> span(const std::string& tenantId, const Period& period) const;
    // Each sold item's last sale ever, by kind and id.
    [[nodiscard]] std::map<std::pair<std::string, std::string>, std::string> lastSold(
        const std::string& tenantId) const;

private:
    Database& database_;
};

} // namespace shop_backend
