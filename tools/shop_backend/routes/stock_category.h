#pragma once

#include <array>
#include <string>
#include <string_view>

namespace shop_backend {

// The four kinds of stock, always in this order, and how the inventory keeps each: its
// collection, the line kind a sale names it by ("inventory_type") and its members.
struct StockCategory {
    std::string_view key; // "frames", "lenses", "contact_lenses", "products"
    std::string_view kind; // "frame", "lens", "contact_lens", "product"
    std::string_view collection;
    std::string_view label; // the financial audit's name
    std::string_view quantity;
    // SQL over "body": the item's name, its selling price and its low-stock level.
    std::string_view nameSql;
    std::string_view priceSql;
    std::string_view lowLevelSql;

    static const std::array<StockCategory, 4> all;
    // The category of a sale line's kind: anything unknown, or none, is a product.
    [[nodiscard]] static const StockCategory& ofKind(std::string_view kind);
    // The same as SQL over the text column `kindColumn`, answering the category's key.
    [[nodiscard]] static std::string keySqlOfKind(std::string_view kindColumn);
};

} // namespace shop_backend
