#include "sales_totals_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "demo_seed.h"
#include "document_store.h"
#include "sales_collections.h"
#include "sales_totals.h"
#include "shared_stores.h"

#include <chrono>
#include <cstdio>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kOrders = "/api/prescriptions";

std::chrono::year_month_day today()
{
    return std::chrono::year_month_day { std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()) };
}

std::string dateText(std::chrono::year_month_day day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT11:30:00.000", static_cast<int>(day.year()),
        static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

} // namespace

void addSalesTotalsArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<SalesTotalsRoutes>(stores.documents);
    registry.route("GET", "/api/sales/totals", Access::roles({Role::Owner, Role::Admin}),
        [&routes](const RouteCall& call) { return routes.totals(call); });
    registry.onDemoData([&routes] { routes.loadDemoSales(); });
}

SalesTotalsRoutes::SalesTotalsRoutes(DocumentStore& documents)
    : documents_(documents)
{
}

Answer SalesTotalsRoutes::totals(const RouteCall& call) const
{
    const std::string& shop = call.caller().tenantId;
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const Json sales = documents_.list({shop, std::string(sales_collections::sales)});
    const Json orders = documents_.list({shop, std::string(kOrders)});
    return {200, SalesTotals::compute(sales, orders, today())};
}

void SalesTotalsRoutes::loadDemoSales() const
{
    const DocumentStore::Scope scope { std::string(DemoSeed::tenantId), std::string(sales_collections::sales) };
    if (documents_.hasDocuments(scope))
        return;
    const auto now = today();
    const unsigned lastDay = static_cast<unsigned>(now.day());
    // A sale on most days so far this month, a few paid by card, and two expenses.
    for (unsigned day = 1; day <= lastDay; ++day) {
        const std::chrono::year_month_day date { now.year(), now.month(), std::chrono::day(day) };
        const double amount = 180.0 + 35.0 * static_cast<double>((day * 7) % 11);
        documents_.create(scope,
            {{"user_id", DemoSeed::tenantId}, {"name", "Walk-in customer"}, {"serial", "S-" + std::to_string(1000 + day)},
                {"type", "product"}, {"amount", amount}, {"payment_method", day % 4 == 0 ? "Card" : "Cash"},
                {"date", dateText(date)}});
    }
    for (const auto& [day, amount, remarks] : {std::tuple {1U, 450.0, "Shop rent share"}, std::tuple {std::min(lastDay, 10U), 120.0, "Cleaning supplies"}}) {
        const std::chrono::year_month_day date { now.year(), now.month(), std::chrono::day(day) };
        documents_.create(scope,
            {{"user_id", DemoSeed::tenantId}, {"type", "expense"}, {"amount", amount}, {"remarks", remarks},
                {"date", dateText(date)}});
    }
}

} // namespace shop_backend
