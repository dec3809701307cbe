#pragma once

#include "stock_category.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

class Database;

// A shop's stock items of the four categories as the reports count them, read through
// SQL so that no item's whole JSON is parsed: whole units, money in minor units.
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

        [[nodiscard]] bool isLow() const;
    };

    [[nodiscard]] static std::vector<Item> of(Database& database, const std::string& tenantId);
};

} // namespace shop_backend
