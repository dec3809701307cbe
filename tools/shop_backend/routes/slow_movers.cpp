/*
 * Judges stock as unsold by loading the keys of all items sold in the period once, so that each
 * item then costs a set lookup instead of a query.
 */
#include "slow_movers.h"

#include "report_period.h"

namespace shop_backend {

SlowMovers::SlowMovers(const SoldLines& lines, const std::string& tenantId, std::chrono::year_month_day today)
    : lines_(lines)
    , tenantId_(tenantId)
    , since_(ReportPeriod::textOf(std::chrono::sys_days(today) - std::chrono::days(days)))
    , soldLately_(lines.itemsSoldSince(tenantId, since_ + "T00:00:00"))
{
}

bool SlowMovers::isSlow(const StockItems::Item& item) const
{
    // An item stocked within the period has not had the time to sell yet.
    if (item.quantity <= 0 || item.stockedAt.substr(0, 10) > since_)
        return false;
    // Must be built exactly as itemsSoldSince builds its keys, kind, character 31, id, or sold
    // items would look slow.
    key_.assign(item.category->kind).append(1, '\x1f').append(item.id);
    return !soldLately_.contains(key_);
}

std::optional<std::string> SlowMovers::lastSold(const StockItems::Item& item) const
{
    return lines_.lastSold(tenantId_, item.category->kind, item.id);
}

} // namespace shop_backend
