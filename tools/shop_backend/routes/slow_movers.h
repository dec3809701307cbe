#pragma once

#include "sold_lines.h"
#include "stock_items.h"

#include <chrono>
#include <optional>
#include <string>

namespace shop_backend {

// Which items have sat unsold: in stock for the last `days` days at least, units above 0
// and no sale in those days (or never one); and when an item last sold.
class SlowMovers {
public:
    static constexpr int days = 90;

    SlowMovers(const SoldLines& lines, const std::string& tenantId, std::chrono::year_month_day today);

    [[nodiscard]] bool isSlow(const StockItems::Item& item) const;
    // The item's last sale ever, "yyyy-MM-ddTHH:mm:ss", when it has one: a lookup of its
    // own, for the few items a report lists.
    [[nodiscard]] std::optional<std::string> lastSold(const StockItems::Item& item) const;

private:
    const SoldLines& lines_;
    std::string tenantId_;
    std::string since_; // the first day of the period, "yyyy-MM-dd"
    TextKeyIndex soldLately_;
    mutable std::string key_;
};

} // namespace shop_backend
