/*
 * Registers the stock report addresses and answers them for the caller's shop. A request passes
 * the same steps in each handler: another shop in the query is refused first, then the dates are
 * read where the report takes any, and only then is a report built. The report objects are made
 * once and hold references to the shared stock items and sold lines, so the registry keeps all of
 * them together.
 */
#include "stock_report_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "demo_stock_faults.h"
#include "demo_stock_sales.h"
#include "page_access.h"
#include "report_figures.h"
#include "sales_tally.h"
#include "shared_stores.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

} // namespace

// The handlers below hold references to what registry.keep returns, so these objects have to live
// as long as the routes.
void addStockReportArea(AreaRegistry& registry, const SharedStores& stores, OrderFigures& orders)
{
    const auto& items = registry.keep<StockItems>(stores.database);
    const auto& routes = registry.keep<StockReportRoutes>(
        orders, items, registry.keep<SoldLines>(stores.database));
    using Operation = Answer (StockReportRoutes::*)(const RouteCall&) const;
    const Access stockControl = PageAccess::stock();
    // One loop serves four addresses by pairing each path with a pointer to its member function,
    // so a new report needs just another pair here.
    for (const auto& [path, operation] :
        {std::pair<const char*, Operation> {"/api/inventory/stock-insights", &StockReportRoutes::insights},
            {"/api/inventory/stock-performance", &StockReportRoutes::performance},
            {"/api/inventory/product-performance", &StockReportRoutes::productPerformance},
            {"/api/inventory/financial-audit", &StockReportRoutes::financialAudit}}) {
        // The operation is captured by value since it changes with each turn of the loop; routes
        // refers to the kept object.
        registry.route("GET", path, stockControl,
            [&routes, operation](const RouteCall& call) { return (routes.*operation)(call); });
    }
    const auto& faults = registry.keep<DemoStockFaults>(stores.documents);
    const auto& sales = registry.keep<DemoStockSales>(stores.documents, items);
    registry.onDemoData([&faults, &sales] {
        faults.load();
        sales.load();
    });
}

// Members are built in the order the header declares them. insights_ takes a reference to
// performance_, so performance_ must stay declared before it, and items_ and lines_ before all
// three reports.
StockReportRoutes::StockReportRoutes(OrderFigures& orders, const StockItems& items, const SoldLines& lines)
    : items_(items)
    , lines_(lines)
    , performance_(orders, lines_)
    , insights_(items_, lines_, performance_)
    , audit_(items_, lines_)
{
}

Answer StockReportRoutes::insights(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    // The snapshot takes no dates from the query, just today.
    return {200, insights_.build(call.caller().tenantId, ReportPeriod::today())};
}

Answer StockReportRoutes::performance(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    auto period = ReportPeriod::read(call.query, "from", "to");
    // The read gives either a period or a finished refusal. The refusal has to be handled first,
    // as std::get<ReportPeriod> below would throw on it.
    if (auto* refusal = std::get_if<Answer>(&period))
        return std::move(*refusal);
    const std::string& shop = call.caller().tenantId;
    // The performance report uses just category, id, name and quantity of an item, so the shorter
    // read is enough.
    const std::vector<StockItems::Item> items = items_.of(shop, StockItems::Detail::Sales);
    return {200, performance_.build(shop, std::get<ReportPeriod>(period), items)};
}

// Works from the sales alone, without reading stock items: the name is the one the tally holds,
// and the category is given by its label, not its key.
Answer StockReportRoutes::productPerformance(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    auto period = ReportPeriod::read(call.query, "from", "to");
    if (auto* refusal = std::get_if<Answer>(&period))
        return std::move(*refusal);
    Json stats = Json::array();
    const SalesTally tally = SalesTally::of(lines_, call.caller().tenantId, std::get<ReportPeriod>(period).times);
    for (const SalesTally::ItemSales& sold : tally.items()) {
        stats.push_back({{"category", StockCategory::ofKind(sold.kind).label}, {"productName", sold.name},
            {"unitsSold", sold.units}, {"totalRevenue", report_figures::money(sold.value)}});
    }
    return {200, {{"success", true}, {"stats", std::move(stats)}}};
}

Answer StockReportRoutes::financialAudit(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    // This address names its dates differently from the other two, so the names can't be shared.
    auto period = ReportPeriod::read(call.query, "start_date", "end_date");
    if (auto* refusal = std::get_if<Answer>(&period))
        return std::move(*refusal);
    return {200, audit_.build(call.caller().tenantId, std::get<ReportPeriod>(period), ReportPeriod::today())};
}

} // namespace shop_backend
