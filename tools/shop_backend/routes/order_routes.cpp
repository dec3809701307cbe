#include "order_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "demo_seed.h"
#include "document_store.h"
#include "list_step.h"
#include "shared_stores.h"

namespace shop_backend {

namespace {

constexpr std::string_view kOrders = "/api/prescriptions";

const ListStep::Fields& orderFields()
{
    static const ListStep::Fields fields {
        {"name", "contact_number", "whatsapp_number", "serial"}, {{"created_at", "createdAt"}}};
    return fields;
}

} // namespace

void addOrderArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<OrderRoutes>(stores.documents);
    registry.route("GET", kOrders, Access::signedIn(), [&routes](const RouteCall& call) { return routes.list(call); });
    registry.onDemoData([&routes] { routes.loadDemoOrders(); });
}

OrderRoutes::OrderRoutes(DocumentStore& documents)
    : documents_(documents)
{
}

Answer OrderRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const auto orders = documents_.list({call.caller().tenantId, std::string(kOrders)});
    return ListStep::answer(orders, call.query, orderFields());
}

void OrderRoutes::loadDemoOrders() const
{
    const DocumentStore::Scope scope {std::string(DemoSeed::tenantId), std::string(kOrders)};
    if (documents_.hasDocuments(scope))
        return;
    for (const auto& order : DemoSeed::orders())
        documents_.create(scope, order);
}

} // namespace shop_backend
