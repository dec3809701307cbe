#include "frame_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "frame_row.h"
#include "frame_rules.h"
#include "list_step.h"
#include "request_body.h"
#include "shared_stores.h"
#include "utc_timestamp.h"

#include <algorithm>
#include <cctype>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFrames = "/api/inventory/frames";

DocumentStore::Scope scopeOf(const RouteCall& call)
{
    return {call.caller().tenantId, std::string(kFrames)};
}

bool sameText(const std::string& left, const std::string& right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
        [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

Answer notFound(const std::string& id)
{
    return Answer::failure(404, "NOT_FOUND", "No frame with id " + id);
}

Answer refused(const std::string& reason)
{
    return Answer::failure(422, "VALIDATION_ERROR", reason);
}

} // namespace

void addFrameArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<FrameRoutes>(stores.documents);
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

FrameRoutes::FrameRoutes(DocumentStore& documents)
    : documents_(documents)
{
}

Answer FrameRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const auto type = call.query.find("frame_type");
    Json rows = Json::array();
    for (const Json& document : documents_.list(scopeOf(call))) {
        if (type != call.query.end() && !type->second.empty()
            && !sameText(document.value("frame_type", std::string()), type->second))
            continue;
        rows.push_back(frameRow(document));
    }
    static const ListStep::Fields searched {{"brand", "model_number", "barcode", "color"}};
    Answer answer = ListStep::answer(rows, call.query, searched);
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
    if (auto reason = FrameRules::refusal(*frame, true))
        return refused(*reason);
    if (const auto id = frame->find("id"); id != frame->end() && storedId(call, id->get<std::string>()))
        return Answer::failure(409, "CONFLICT", "A frame with id " + id->get<std::string>() + " exists already");
    return Answer::success(201, frameRow(documents_.create(scopeOf(call), *frame)));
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
    if (auto reason = FrameRules::refusal(*changes, false))
        return refused(*reason);
    return merged(call, *changes);
}

Answer FrameRoutes::setStock(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    const auto quantity = body->find("stock_quantity");
    if (quantity == body->end() || !FrameRules::isStock(*quantity))
        return refused("\"stock_quantity\" must be a whole number from 0");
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
    for (const Json& document : documents_.list(scopeOf(call))) {
        const auto own = document.find("id");
        const bool named = own != document.end() ? own->is_string() && own->get_ref<const std::string&>() == id
                                                 : document.at("_id").get_ref<const std::string&>() == id;
        if (named)
            return document.at("_id").get<std::string>();
    }
    return std::nullopt;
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
