#include "frame_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "frame_row.h"
#include "inventory_collections.h"
#include "list_step.h"
#include "record_schemas.h"
#include "request_body.h"
#include "shared_stores.h"
#include "shop_barcodes.h"
#include "utc_timestamp.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFrames = inventory_collections::frames;

DocumentStore::Scope scopeOf(const RouteCall& call)
{
    return {call.caller().tenantId, std::string(kFrames)};
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

Answer notFound(const std::string& id)
{
    return Answer::failure(404, "NOT_FOUND", "No frame with id " + id);
}

} // namespace

void addFrameArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<FrameRoutes>(stores.documents, stores.barcodes);
    using Operation = Answer (FrameRoutes::*)(const RouteCall&) const;
    const auto add = [&](const char* method, const std::string& pattern, Operation operation) {
        registry.route(method, pattern, Access::signedIn(),
            [&routes, operation](const RouteCall& call) { return (routes.*operation)(call); });
    };
    const std::string path(kFrames);
    add("GET", path, &FrameRoutes::list);
    add("POST", path, &FrameRoutes::create);
    add("GET", path + "/:id", &FrameRoutes::read);
    add("PUT", path + "/:id", &FrameRoutes::change);
    add("PATCH", path + "/:id", &FrameRoutes::change);
    add("PATCH", path + "/:id/stock", &FrameRoutes::setStock);
    add("DELETE", path + "/:id", &FrameRoutes::remove);
}

FrameRoutes::FrameRoutes(DocumentStore& documents, const ShopBarcodes& barcodes)
    : documents_(documents)
    , barcodes_(barcodes)
{
}

Answer FrameRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const auto type = call.query.find("frame_type");
    const std::string wanted = type == call.query.end() ? std::string() : lowerCase(type->second);
    const auto ofType = [&wanted](const Json& row) {
        const auto found = row.find("frame_type");
        return found != row.end() && found->is_string() && lowerCase(found->get<std::string>()) == wanted;
    };
    static const ListStep::Fields searched {{"brand", "model_number", "barcode", "color"}};
    const std::shared_ptr<const Json> rows = shopsFrames(call.caller().tenantId);
    Answer answer = ListStep::answer(*rows, call.query, searched,
        wanted.empty() ? std::function<bool(const Json&)>() : std::function<bool(const Json&)>(ofType));
    if (answer.status == 200)
        answer.body["total"] = answer.body["pageInfo"]["total"];
    return answer;
}

std::shared_ptr<const nlohmann::ordered_json> FrameRoutes::shopsFrames(const std::string& shop) const
{
    // Read before the frames, so a write in between makes the next list read them again.
    const std::uint64_t revision = documents_.revision({shop, std::string(kFrames)});
    {
        std::lock_guard lock(cacheMutex_);
        const auto kept = cache_.find(shop);
        if (kept != cache_.end() && kept->second.revision == revision)
            return kept->second.rows;
    }
    auto rows = std::make_shared<Json>(Json::array());
    for (const Json& document : documents_.list({shop, std::string(kFrames)}))
        rows->push_back(frameRow(document));
    std::lock_guard lock(cacheMutex_);
    cache_[shop] = {revision, rows};
    return rows;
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
    if (const auto id = frame->find("id"); id != frame->end() && storedId(call, id->get<std::string>()))
        return Answer::failure(409, "CONFLICT", "A frame with id " + id->get<std::string>() + " exists already");
    return barcodes_.write({call.caller().tenantId, kFrames, std::nullopt}, *frame,
        [&] { return Answer::success(201, frameRow(documents_.create(scopeOf(call), *frame))); });
}

Answer FrameRoutes::read(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto stored = storedId(call, id);
    if (!stored)
        return notFound(id);
    return Answer::success(200, frameRow(*documents_.find(scopeOf(call), *stored)));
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
    if (auto refusal = RecordSchemas::frame().refusal(*changes, RecordSchema::Check::Change))
        return std::move(*refusal);
    return barcodes_.write({call.caller().tenantId, kFrames, storedId(call, call.parameter("id"))}, *changes,
        [&] { return merged(call, *changes); });
}

Answer FrameRoutes::setStock(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    const auto quantity = body->find("stock_quantity");
    if (auto refusal = RecordSchemas::frame().memberRefusal(
            "stock_quantity", quantity == body->end() ? nullptr : &*quantity))
        return std::move(*refusal);
    return merged(call, {{"stock_quantity", *quantity}});
}

Answer FrameRoutes::remove(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto stored = storedId(call, id);
    const auto removed = stored ? documents_.remove(scopeOf(call), *stored) : std::nullopt;
    if (!removed)
        return notFound(id);
    return Answer::success(200, frameRow(*removed));
}

std::optional<std::string> FrameRoutes::storedId(const RouteCall& call, const std::string& id) const
{
    return storedFrameId(documents_, call.caller().tenantId, id);
}

Answer FrameRoutes::merged(const RouteCall& call, const Json& changes) const
{
    const std::string& id = call.parameter("id");
    const auto stored = storedId(call, id);
    const auto frame = stored ? documents_.update(scopeOf(call), *stored,
                                    [&](const Json& before) {
                                        Json next = before;
                                        for (const auto& [name, value] : changes.items())
                                            next[name] = value;
                                        next["last_updated"] = utcTimestampNow();
                                        return next;
                                    })
                              : std::nullopt;
    if (!frame)
        return notFound(id);
    return Answer::success(200, frameRow(*frame));
}

} // namespace shop_backend
