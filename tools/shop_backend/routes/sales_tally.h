#pragma once

#include "sold_lines.h"
#include "text_key_index.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shop_backend {

// The sums of a period's sold lines, made in one sweep of them in time order with each
// sale's lines together: by item (a typed-in line by its name in any letter case), by
// day, and the bills.
class SalesTally {
public:
    struct ItemSales {
        std::string kind;
        std::string itemId; // empty for typed-in lines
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

    [[nodiscard]] static SalesTally of(
        const SoldLines& lines, const std::string& tenantId, const SoldLines::Period& period);

    void add(const SoldLines::Line& line);

    // Best sellers first: by value, then units, then name.
    [[nodiscard]] std::vector<ItemSales> items() const;
    // By day (`length` 10) or month (7), in time order.
    [[nodiscard]] std::vector<Bucket> buckets(std::size_t length) const;
    [[nodiscard]] std::int64_t bills() const;
    // The bills holding a line of a stock item.
    [[nodiscard]] std::int64_t stockBills() const;
    // The bills holding a line of the category (StockCategory::key).
    [[nodiscard]] std::int64_t billsOf(std::string_view category) const;
    // The days of the first and last line, empty without lines.
    [[nodiscard]] std::string firstDay() const;
    [[nodiscard]] std::string lastDay() const;

private:
    TextKeyIndex keys_;
    std::vector<ItemSales> items_; // by their keys' numbers
    std::string key_; // the key of the line being added, kept to spare an allocation per line
    std::vector<Bucket> days_; // in time order, as the lines come
    std::int64_t sale_ = -1; // the sale whose lines are coming
    bool saleHasStock_ = false;
    std::array<bool, 4> saleHasCategory_ {};
    std::int64_t bills_ = 0;
    std::int64_t stockBills_ = 0;
    std::array<std::int64_t, 4> categoryBills_ {};
};

} // namespace shop_backend
