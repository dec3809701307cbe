#pragma once

#include "sold_lines.h"
#include "stock_items.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace shop_backend {

// Which items have sat unsold: units above 0 and no sale in the last `days` days (or
// never one).
class SlowMovers {
public:
    static constexpr int days = 90;

    SlowMovers(const SoldLines& lines, const std::string& tenantId, std::chrono::year_month_day today);

    [[nodiscard]] bool isSlow(const StockItems::Item& item) const;
    // The item's last sale ever, "yyyy-MM-ddTHH:mm:ss", when it has one.
    [[nodiscard]] std::optional<std::string> lastSold(const StockItems::Item& item) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> lastSold_;
    std::string cutoff_;
};

} // namespace shop_backend
