#include "slow_movers.h"

#include "report_period.h"

namespace shop_backend {

SlowMovers::SlowMovers(const SoldLines& lines, const std::string& tenantId, std::chrono::year_month_day today)
    : lastSold_(lines.lastSold(tenantId))
    , cutoff_(ReportPeriod::textOf(std::chrono::sys_days(today) - std::chrono::days(days)) + "T00:00:00")
{
}

bool SlowMovers::isSlow(const StockItems::Item& item) const
{
    if (item.quantity <= 0)
        return false;
    const auto last = lastSold(item);
    return !last || *last < cutoff_;
}

std::optional<std::string> SlowMovers::lastSold(const StockItems::Item& item) const
{
    const auto found = lastSold_.find({std::string(item.category->kind), item.id});
    return found == lastSold_.end() ? std::nullopt : std::optional(found->second);
}

} // namespace shop_backend
