/*
 * Registers the lens routes and answers them from the document store, within the shop of the
 * caller. A write passes its checks in a fixed order: the body is an object, neither query nor
 * body names another shop, the schema accepts it, and the id is looked up. Only then is the store
 * changed, inside a callback given to the barcode registry, whose result is the answer. Reading
 * and removing need just the lookup.
 */
#include "lens_write_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "inventory_collections.h"
#include "item_id.h"
#include "page_access.h"
#include "public_row.h"
#include "record_schemas.h"
#include "request_body.h"
#include "shared_stores.h"
#include "shop_barcodes.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kLenses = inventory_collections::lenses;

// The tenant comes from the signed-in caller and not from the request's own text, so an id is
// looked up among that shop's lenses alone.
DocumentStore::Scope lensScopeOf(const RouteCall& call)
{
    return {call.caller().tenantId, std::string(kLenses)};
}

Answer lensNotFound(const std::string& id)
{
    return Answer::failure(404, "NOT_FOUND", "No lens with id " + id);
}

} // namespace

void addLensWriteArea(AreaRegistry& registry, const SharedStores& stores)
{
    // The handlers below hold a reference to this object, so it must live as long as they do; the
    // registry keeps it for that reason.
    const auto& routes = registry.keep<LensWriteRoutes>(stores.documents, stores.barcodes);
    using Operation = Answer (LensWriteRoutes::*)(const RouteCall&) const;
    // The operation is captured by value because the parameter is gone once this lambda returns,
    // while the handler runs on later requests.
    const auto add = [&](const char* method, const std::string& pattern, const Access& access, Operation operation) {
        registry.route(method, pattern, access,
            [&routes, operation](const RouteCall& call) { return (routes.*operation)(call); });
    };
    // Every page's pickers read the lenses; only the stock's keepers change them.
    const Access keepers = PageAccess::stock();
    const std::string path(kLenses);
    add("POST", path, keepers, &LensWriteRoutes::create);
    add("GET", path + "/:id", Access::signedIn(), &LensWriteRoutes::read);
    add("PUT", path + "/:id", keepers, &LensWriteRoutes::change);
    add("PATCH", path + "/:id", keepers, &LensWriteRoutes::change);
    add("DELETE", path + "/:id", keepers, &LensWriteRoutes::remove);
}

LensWriteRoutes::LensWriteRoutes(DocumentStore& documents, const ShopBarcodes& barcodes)
    : documents_(documents)
    , barcodes_(barcodes)
{
}

Answer LensWriteRoutes::create(const RouteCall& call) const
{
    const auto lens = objectBody(call.body);
    if (!lens)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    if (auto refusal = refuseOtherShopInBody(call, *lens))
        return std::move(*refusal);
    if (auto refusal = RecordSchemas::lens().refusal(*lens, RecordSchema::Check::Whole))
        return std::move(*refusal);
    // This has to follow the schema check: get<std::string> throws on a JSON value that is not a
    // text. A body without an id skips the lookup.
    const auto id = lens->find("id");
    if (id != lens->end() && storedItemId(documents_, lensScopeOf(call), id->get<std::string>()))
        return Answer::failure(409, "CONFLICT", "A lens with id " + id->get<std::string>() + " exists already");
    // There is no stored line yet, hence nullopt where change passes the stored id.
    return barcodes_.write({call.caller().tenantId, kLenses, std::nullopt}, *lens,
        [&] { return Answer::success(201, publicRow(documents_.create(lensScopeOf(call), *lens))); });
}

Answer LensWriteRoutes::read(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto stored = storedItemId(documents_, lensScopeOf(call), id);
    if (!stored)
        return lensNotFound(id);
    return Answer::success(200, publicRow(*documents_.find(lensScopeOf(call), *stored)));
}

Answer LensWriteRoutes::change(const RouteCall& call) const
{
    auto changes = objectBody(call.body);
    if (!changes)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    if (auto refusal = refuseOtherShopInBody(call, *changes))
        return std::move(*refusal);
    // The line keeps the id it is known by.
    changes->erase("id");
    // Checked after the erase, so an id in the body is neither judged nor merged.
    if (auto refusal = RecordSchemas::lens().refusal(*changes, RecordSchema::Check::Change))
        return std::move(*refusal);
    const std::string& id = call.parameter("id");
    // The id in the path is resolved to the one the store works with; the store calls use the
    // resolved id, while the 404 names the id the client sent.
    const auto stored = storedItemId(documents_, lensScopeOf(call), id);
    if (!stored)
        return lensNotFound(id);
    // The merge can still find nothing although the lookup succeeded, and that too is answered
    // with 404.
    return barcodes_.write({call.caller().tenantId, kLenses, stored}, *changes, [&] {
        const auto lens = documents_.merge(lensScopeOf(call), *stored, *changes);
        return lens ? Answer::success(200, publicRow(*lens)) : lensNotFound(id);
    });
}

Answer LensWriteRoutes::remove(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto stored = storedItemId(documents_, lensScopeOf(call), id);
    // An unknown id never reaches the store's remove. What remove hands back is the line as it
    // was, which becomes the answer's data.
    const auto removed = stored ? documents_.remove(lensScopeOf(call), *stored) : std::nullopt;
    if (!removed)
        return lensNotFound(id);
    return Answer::success(200, publicRow(*removed));
}

} // namespace shop_backend
