#include "inventory_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "frame_row.h"
#include "list_step.h"
#include "public_row.h"
#include "request_body.h"
#include "shared_stores.h"
#include "utc_timestamp.h"

#include <charconv>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

const ListStep::Fields& searchedFields(const InventoryRoutes::Kind& kind)
{
    static const ListStep::Fields frameFields {{"brand", "model_number", "color", "size", "frame_type", "barcode"}};
    static const ListStep::Fields lensFields {{"brand", "type", "sph", "cyl", "barcode"}};
    return kind.frameDates ? frameFields : lensFields;
}

Json rowOf(const Json& document, const InventoryRoutes::Kind& kind)
{
    Json row = publicRow(document);
    if (kind.frameDates) {
        row["date_added"] = document.at("createdAt");
        if (!row.contains("last_updated"))
            row["last_updated"] = document.at("createdAt");
    }
    return row;
}

// The stock as a whole number, whichever way the item was written: a text of digits
// counts, anything else that is no whole number counts as none.
long long quantityOf(const Json& stored, std::string_view key)
{
    const auto value = stored.find(key);
    if (value == stored.end())
        return 0;
    if (value->is_number_integer())
        return value->get<long long>();
    if (value->is_number())
        return static_cast<long long>(value->get<double>());
    if (!value->is_string())
        return 0;
    const auto& text = value->get_ref<const std::string&>();
    long long quantity = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, quantity);
    return read.ec == std::errc {} && read.ptr == end ? quantity : 0;
}

} // namespace

const InventoryRoutes::Kind InventoryRoutes::frames {"/api/inventory/frames", "frameId", "stock_quantity", true};
const InventoryRoutes::Kind InventoryRoutes::lenses {"/api/inventory/lens", "lensId", "quantity", false};

void addInventoryArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<InventoryRoutes>(stores.documents);
    for (const InventoryRoutes::Kind* kind : {&InventoryRoutes::frames, &InventoryRoutes::lenses}) {
        const std::string path(kind->collection);
        // The frames' list has routes of its own (FrameRoutes).
        if (!kind->frameDates)
            registry.route("GET", path, Access::signedIn(),
                [&routes, kind](const RouteCall& call) { return routes.list(call, *kind); });
        registry.route("POST", path + "/adjust-stock", Access::signedIn(),
            [&routes, kind](const RouteCall& call) { return routes.adjustStock(call, *kind); });
    }
}

InventoryRoutes::InventoryRoutes(DocumentStore& documents)
    : documents_(documents)
{
}

Answer InventoryRoutes::list(const RouteCall& call, const Kind& kind) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    Json rows = Json::array();
    for (const Json& document : documents_.list({call.caller().tenantId, std::string(kind.collection)}))
        rows.push_back(rowOf(document, kind));
    return ListStep::answer(rows, call.query, searchedFields(kind));
}

Answer InventoryRoutes::adjustStock(const RouteCall& call, const Kind& kind) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *body))
        return std::move(*refusal);
    const std::string idKey(kind.idKey);
    const auto id = body->find(idKey);
    if (id == body->end() || !(id->is_string() || id->is_number_integer()))
        return Answer::failure(422, "VALIDATION_ERROR", "\"" + idKey + "\" must name an item");
    const auto delta = body->find("delta");
    if (delta == body->end() || !delta->is_number_integer())
        return Answer::failure(422, "VALIDATION_ERROR", "\"delta\" must be a whole number");

    const std::string named = id->is_string() ? id->get<std::string>() : id->dump();
    // A frame is known by the id its client gave it.
    const std::string itemId
        = kind.frameDates ? storedFrameId(documents_, call.caller().tenantId, named).value_or(named) : named;
    const long long change = delta->get<long long>();
    const std::string quantityKey(kind.quantityKey);
    const auto changed = documents_.update({call.caller().tenantId, std::string(kind.collection)}, itemId,
        [&](const Json& stored) {
            Json next = stored;
            next[quantityKey] = quantityOf(stored, quantityKey) + change;
            if (kind.frameDates)
                next["last_updated"] = utcTimestampNow();
            return next;
        });
    if (!changed)
        return Answer::failure(404, "NOT_FOUND", "No item with id " + named);
    return {200, {{"success", true}, {"newQty", changed->at(quantityKey)}}};
}

} // namespace shop_backend
