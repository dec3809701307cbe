#pragma once

#include "stock_category.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

class Database;

// A shop's stock items of the four categories as the reports count them: whole units,
// money in minor units. What the reports read of each item is kept in the table
// "stock_items" by SQLite triggers on the documents as items are written, changed and
// deleted, so that reading 50,000 items parses no item's JSON; its figures are kept as the
// texts SQLite writes of them, so that a read writes no number as text either.
class StockItems {
public:
    struct Item {
        const StockCategory* category;
        std::string id; // as a sale line names it: the client's "id", else the server's
        std::string name;
        std::int64_t quantity = 0;
        std::int64_t lowLevel = 0; // low from 1 up to this
        std::optional<std::int64_t> cost; // the purchase price, when above 0
        std::optional<std::int64_t> price; // the selling price, when above 0
        std::string stockedAt; // when the item was recorded, ISO-8601 UTC; empty when unknown

        [[nodiscard]] bool isLow() const;
    };

    // Makes the table and its triggers, and fills it from the items already held.
    explicit StockItems(Database& database);

    // What a read takes of each item: everything, or only what a sales report shows of it
    // (its category, id, name and quantity; no low level, cost, price or stocking time).
    enum class Detail { Full, Sales };

    // In the order of the categories, each in the order the items were made.
    [[nodiscard]] std::vector<Item> of(const std::string& tenantId, Detail detail = Detail::Full) const;

private:
    Database& database_;
};

} // namespace shop_backend
