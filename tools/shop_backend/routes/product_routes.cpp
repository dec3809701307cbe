#include "product_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "list_step.h"
#include "public_row.h"
#include "shared_stores.h"

namespace shop_backend {

namespace {

constexpr std::string_view kProducts = "/api/inventory/products";

} // namespace

void addProductArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<ProductRoutes>(stores.documents);
    registry.route("GET", std::string(kProducts), Access::signedIn(),
        [&routes](const RouteCall& call) { return routes.list(call); });
}

ProductRoutes::ProductRoutes(DocumentStore& documents)
    : documents_(documents)
{
}

Answer ProductRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    static const ListStep::Fields fields {{"name", "brand", "category", "barcode"}, {{"created_at", "createdAt"}}};
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& document : documents_.list({call.caller().tenantId, std::string(kProducts)}))
        rows.push_back(publicRow(document));
    return ListStep::answer(rows, call.query, fields);
}

} // namespace shop_backend
