/*
 * Serves a shop's frames over HTTP, keeping each store access within the caller's tenant and
 * answering with rows built by frameRow. Operations on a single frame first resolve the id in the
 * path to the store's own id. Creating and changing run their checks in a fixed order, body shape,
 * then shop, then schema, and return the first refusal before the store is touched. Both then hand
 * their store write to the shared barcode keeper as a callback, while a stock change goes straight
 * to the merge that PUT and PATCH also end in.
 */
#include "frame_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "frame_row.h"
#include "inventory_collections.h"
#include "list_step.h"
#include "page_access.h"
#include "record_schemas.h"
#include "request_body.h"
#include "shared_stores.h"
#include "shop_barcodes.h"
#include "utc_timestamp.h"

#include "list_key_sql.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFrames = inventory_collections::frames;

DocumentStore::Scope frameScopeOf(const RouteCall& call)
{
    return {call.caller().tenantId, std::string(kFrames)};
}

Answer frameNotFound(const std::string& id)
{
    return Answer::failure(404, "NOT_FOUND", "No frame with id " + id);
}

} // namespace

void addFrameArea(AreaRegistry& registry, const SharedStores& stores)
{
    // The route lambdas hold a reference to this object, so it has to live as long as the registry
    // can call them.
    const auto& routes = registry.keep<FrameRoutes>(stores.documents, stores.barcodes);
    using Operation = Answer (FrameRoutes::*)(const RouteCall&) const;
    const auto add = [&](const char* method, const std::string& pattern, const Access& access, Operation operation) {
        registry.route(method, pattern, access,
            [&routes, operation](const RouteCall& call) { return (routes.*operation)(call); });
    };
    // Every page's pickers read the frames; only the stock's keepers change them.
    const Access readers = Access::signedIn();
    const Access keepers = PageAccess::stock();
    const std::string path(kFrames);
    add("GET", path, readers, &FrameRoutes::list);
    add("POST", path, keepers, &FrameRoutes::create);
    add("GET", path + "/:id", readers, &FrameRoutes::read);
    add("PUT", path + "/:id", keepers, &FrameRoutes::change);
    add("PATCH", path + "/:id", keepers, &FrameRoutes::change);
    add("PATCH", path + "/:id/stock", keepers, &FrameRoutes::setStock);
    add("DELETE", path + "/:id", keepers, &FrameRoutes::remove);
}

// The date names need mapping because frameRow derives them: "date_added" comes from "createdAt",
// and "last_updated" falls back to "createdAt" when the document has none. Keep the two in step,
// or the list's order stops matching the dates it shows.
FrameRoutes::FrameRoutes(DocumentStore& documents, const ShopBarcodes& barcodes)
    : documents_(documents)
    , barcodes_(barcodes)
    , listStep_(documents, std::string(kFrames),
          {.searched = {"brand", "model_number", "barcode", "color"},
              .sortNames = {{"date_added", {"createdAt"}}, {"last_updated", {"last_updated", "createdAt"}}},
              .indexedSorts = {"brand", "model_number", "color", "size", "frame_type", "selling_price",
                  "stock_quantity", "date_added"}},
          frameRow)
{
}

Answer FrameRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const auto type = call.query.find("frame_type");
    DocumentStore::Selection ofType;
    // The clause names its value ?3 although it is the only entry in values, so the number must
    // stay as it is. A missing or empty "frame_type" leaves the selection without a condition.
    if (type != call.query.end() && !type->second.empty())
        ofType = {.where = ListKeySql::textEquals("frame_type", "?3", true), .values = {type->second}};
    Answer answer = listStep_.answer(call.caller().tenantId, call.query, ofType);
    // Only a 200 is taken to carry "pageInfo"; indexing a missing member here would add nulls to a
    // refusal's body.
    if (answer.status == 200)
        answer.body["total"] = answer.body["pageInfo"]["total"];
    return answer;
}

Answer FrameRoutes::create(const RouteCall& call) const
{
    auto frame = objectBody(call.body);
    if (!frame)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *frame))
        return std::move(*refusal);
    if (auto refusal = RecordSchemas::frame().refusal(*frame, RecordSchema::Check::Whole))
        return std::move(*refusal);
    // Reading the id as a string throws for any other JSON type, so this lookup has to stay behind
    // the schema check.
    if (const auto id = frame->find("id"); id != frame->end() && storedId(call, id->get<std::string>()))
        return Answer::failure(409, "CONFLICT", "A frame with id " + id->get<std::string>() + " exists already");
    // The last field is empty because a new frame has no stored id yet; change passes the frame's
    // id there.
    return barcodes_.write({call.caller().tenantId, kFrames, std::nullopt}, *frame,
        [&] { return Answer::success(201, frameRow(documents_.create(frameScopeOf(call), *frame))); });
}

Answer FrameRoutes::read(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto stored = storedId(call, id);
    if (!stored)
        return frameNotFound(id);
    return Answer::success(200, frameRow(*documents_.find(frameScopeOf(call), *stored)));
}

Answer FrameRoutes::change(const RouteCall& call) const
{
    auto changes = objectBody(call.body);
    if (!changes)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *changes))
        return std::move(*refusal);
    // The frame keeps the id it is known by; the server's own members are the server's.
    for (const char* name : {"id", "_id", "createdAt"})
        changes->erase(name);
    // Checked after the erasures, so a client can send back a whole row it has read without its id
    // being judged or stored.
    if (auto refusal = RecordSchemas::frame().refusal(*changes, RecordSchema::Check::Change))
        return std::move(*refusal);
    // The stored id may be empty here; the 404 for an unknown frame is left to merged, which looks
    // the id up again inside the callback.
    return barcodes_.write({call.caller().tenantId, kFrames, storedId(call, call.parameter("id"))}, *changes,
        [&] { return merged(call, *changes); });
}

Answer FrameRoutes::setStock(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    const auto quantity = body->find("stock_quantity");
    // A missing member goes in as a null pointer, and the dereference further down relies on that
    // being refused.
    if (auto refusal = RecordSchemas::frame().memberRefusal(
            "stock_quantity", quantity == body->end() ? nullptr : &*quantity))
        return std::move(*refusal);
    // Only this member is passed on, so others in the body have no effect and a barcode cannot
    // change by this route.
    return merged(call, {{"stock_quantity", *quantity}});
}

Answer FrameRoutes::remove(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto stored = storedId(call, id);
    // An id that resolves to nothing and a removal that finds nothing both end as an empty
    // optional, hence the same 404.
    const auto removed = stored ? documents_.remove(frameScopeOf(call), *stored) : std::nullopt;
    if (!removed)
        return frameNotFound(id);
    return Answer::success(200, frameRow(*removed));
}

std::optional<std::string> FrameRoutes::storedId(const RouteCall& call, const std::string& id) const
{
    return storedFrameId(documents_, call.caller().tenantId, id);
}

// Lays already checked changes over the stored frame, one top-level member at a time:
// {"stock_quantity": 5} over a frame with brand "A" and stock 3 keeps the brand and stores 5. A
// nested value is replaced as a whole, and a null is stored as null rather than removing the
// member.
Answer FrameRoutes::merged(const RouteCall& call, const Json& changes) const
{
    const std::string& id = call.parameter("id");
    const auto stored = storedId(call, id);
    const auto frame = stored ? documents_.update(frameScopeOf(call), *stored,
                                    [&](const Json& before) {
                                        Json next = before;
                                        for (const auto& [name, value] : changes.items())
                                            next[name] = value;
                                        // Stamped after the loop so that a "last_updated" sent by
                                        // the client is overwritten.
                                        next["last_updated"] = utcTimestampNow();
                                        return next;
                                    })
                              : std::nullopt;
    if (!frame)
        return frameNotFound(id);
    return Answer::success(200, frameRow(*frame));
}

} // namespace shop_backend
