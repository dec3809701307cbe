/*
 * Serves the product list itself and leaves the other product routes to the shared item
 * collection. A list request passes its checks in turn, other shop, page size, sort and category,
 * and the first refusal is the answer. What remains is a category condition, which the list step
 * applies together with the caller's tenant and the rest of the query.
 */
#include "product_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "inventory_collections.h"
#include "list_key_sql.h"
#include "record_schemas.h"
#include "shared_stores.h"

#include <set>
#include <string_view>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kProducts = inventory_collections::products;
constexpr std::string_view kAllCategories = "All Categories";
constexpr long long kMostProductsPerPage = 100;

} // namespace

void addProductArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<ProductRoutes>(stores.documents, stores.barcodes);
    registry.route("GET", std::string(kProducts), Access::signedIn(),
        [&routes](const RouteCall& call) { return routes.list(call); });
    routes.items().addRoutes(registry);
}

// The list step is made from items_, so items_ must stay declared before list_ in the class:
// members are initialised in the order of their declaration.
ProductRoutes::ProductRoutes(DocumentStore& documents, const ShopBarcodes& barcodes)
    : items_(documents, barcodes, std::string(kProducts), "product", RecordSchemas::product(), ClientItemCollection::ReadShape::InData)
    , list_(items_.listStep({.searched = {"name", "brand", "barcode", "supplier"}, .indexedSorts = {"created_at"}}))
{
}

Answer ProductRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    // Only a refusal matters here; the number is not kept, as the list step gets the whole query
    // below.
    if (const auto limit = ListStep::positive(call.query, "limit", kMostProductsPerPage); std::holds_alternative<Answer>(limit))
        return std::get<Answer>(limit);
    static const std::set<std::string, std::less<>> sortable {"created_at"};
    static const std::set<std::string, std::less<>> categories {std::string(kAllCategories), "Sunglasses",
        "Accessories", "Medicine/Drops", "IOLs", "Other"};
    // Only values in these sets pass, so a category that an import kept as typed, outside the
    // five, cannot be filtered for and shows only in the unfiltered list.
    for (const auto& [name, allowed] : {std::pair {"sortBy", &sortable}, std::pair {"category", &categories}}) {
        if (auto refusal = ListStep::refuseUnknown(call.query, name, *allowed))
            return std::move(*refusal);
    }
    const auto category = call.query.find("category");
    DocumentStore::Selection inCategory;
    // Without a category, or with "All Categories", the selection stays empty and filters nothing.
    // Otherwise the category travels as a bound value for ?3, never as part of the SQL text.
    if (category != call.query.end() && category->second != kAllCategories)
        inCategory = {.where = ListKeySql::textEquals("category", "?3", false), .values = {category->second}};
    return list_.answer(call.caller().tenantId, call.query, inCategory);
}

} // namespace shop_backend
