/*
 * Answers the listing and the stock change of a shop's contact lenses, and leaves the other record
 * routes to a shared item collection. Registration builds one routes object, which the registry
 * keeps and the handlers call into. A list request goes through its query checks before the list
 * step runs, so a bad parameter is refused without a search. A stock change checks one number and
 * merges it into the stored record.
 */
#include "contact_lens_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "client_item_collection.h"
#include "inventory_collections.h"
#include "list_key_sql.h"
#include "page_access.h"
#include "record_schemas.h"
#include "request_body.h"
#include "shared_stores.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kContactLenses = inventory_collections::contactLenses;
constexpr long long kMostContactLensesPerPage = 100;

// A count sent as 5.0 is a floating number and is refused. An unsigned value too large for long
// long turns negative in the conversion, so the lower bound turns it away.
bool isStock(const Json& value)
{
    return (value.is_number_unsigned() || value.is_number_integer()) && value.get<long long>() >= 0
        && value.get<long long>() <= RecordSchema::kMostStock;
}

} // namespace

void addContactLensArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<ContactLensRoutes>(stores.documents, stores.barcodes);
    using Operation = Answer (ContactLensRoutes::*)(const RouteCall&) const;
    const auto add = [&](const char* method, const std::string& pattern, const Access& access, Operation operation) {
        // The handler refers to the routes object, so the registry has to keep that object as long
        // as the handler; the operation is copied because it is this lambda's parameter.
        registry.route(method, pattern, access,
            [&routes, operation](const RouteCall& call) { return (routes.*operation)(call); });
    };
    const std::string path(kContactLenses);
    add("GET", path, Access::signedIn(), &ContactLensRoutes::list);
    add("PATCH", path + "/:id/stock", PageAccess::stock(), &ContactLensRoutes::setStock);
    routes.items().addRoutes(registry);
}

// items_ has to stay declared before list_, since list_ is built from it.
ContactLensRoutes::ContactLensRoutes(DocumentStore& documents, const ShopBarcodes& barcodes)
    : items_(documents, barcodes, std::string(kContactLenses), "contact lens", RecordSchemas::contactLens())
    // Powers and fittings are written as text ("-0.25", "8.6"), yet sort by value.
    , list_(items_.listStep({.searched = {"brand", "lens_type", "barcode", "supplier"},
          .numericTexts = {"sph", "cyl", "base_curve", "diameter"},
          .indexedSorts = {"brand", "lens_type", "sph", "cyl", "base_curve", "diameter", "quantity", "price",
              "created_at"}}))
{
}

Answer ContactLensRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    if (const auto limit = ListStep::positive(call.query, "limit", kMostContactLensesPerPage); std::holds_alternative<Answer>(limit))
        return std::get<Answer>(limit);
    // The constructor's indexedSorts holds the same nine names, so a new sort column concerns both
    // lists.
    static const std::set<std::string, std::less<>> sortable {"brand", "lens_type", "sph", "cyl", "base_curve",
        "diameter", "quantity", "price", "created_at"};
    static const std::set<std::string, std::less<>> types {"Daily", "Monthly", "Yearly", "Toric", "Multifocal",
        "Colored", "Extended Wear", "Disposable", "Rigid Gas Permeable (RGP)", "Hybrid", "Orthokeratology", "Custom"};
    for (const auto& [name, allowed] : {std::pair {"sortBy", &sortable}, std::pair {"lens_type", &types}}) {
        if (auto refusal = ListStep::refuseUnknown(call.query, name, *allowed))
            return std::move(*refusal);
    }
    const auto type = call.query.find("lens_type");
    DocumentStore::Selection ofType;
    // The type goes in as a value beside its placeholder, not as part of the SQL text. Without the
    // parameter the selection stays empty.
    if (type != call.query.end())
        ofType = {.where = ListKeySql::textEquals("lens_type", "?3", false), .values = {type->second}};
    return list_.answer(call.caller().tenantId, call.query, ofType);
}

Answer ContactLensRoutes::setStock(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    const auto quantity = body->find("stock_quantity");
    if (quantity == body->end() || !isStock(*quantity))
        return Answer::badRequest("\"stock_quantity\" must be a whole number from 0 to 1000000000");
    // The request and the record use different names: {"stock_quantity": 12} is merged as
    // {"quantity": 12}. An empty result becomes the not-found answer.
    const auto record = items_.merged(call, {{"quantity", *quantity}});
    return record ? Answer {200, *record} : items_.notFound(call);
}

} // namespace shop_backend
