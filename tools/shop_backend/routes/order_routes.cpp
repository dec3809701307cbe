/*
 * Takes new and changed orders through the same steps: read the body, hold the serials, look for a
 * duplicate, check the order whole, then write and answer with the stored document. A new order is
 * checked before the serials are held, a changed one only once its fields are merged, inside the
 * store's update. Every scope is built from the caller's own tenant, except for the demo orders,
 * which go to the demo shop.
 */
#include "order_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "caller_actor.h"
#include "callers_shop.h"
#include "demo_register.h"
#include "demo_seed.h"
#include "document_store.h"
#include "page_access.h"
#include "record_schemas.h"
#include "request_body.h"
#include "sales_collections.h"
#include "shared_stores.h"
#include "shop_serials.h"

#include <optional>
#include <string>
#include <variant>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// The body as fields of the caller's shop, in a staff member's own name, or the refusal.
std::variant<Json, Answer> fieldsOf(const RouteCall& call, AccountStore& accounts)
{
    auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *fields))
        return std::move(*refusal);
    // Trimming comes before ShopSerials::taken() sees the fields, so the serial that is compared
    // is also the one that is stored.
    ShopSerials::trim(*fields);
    CallerActor::stamp(call, accounts, *fields, {"actor_id", "actor_name", "actor_role"});
    return std::move(*fields);
}

// Why `order` may not be kept, if it may not: it is checked whole, also after a change, as
// the register reads each order's name and amounts.
std::optional<Answer> invalid(const Json& order)
{
    return RecordSchemas::order().refusal(order, RecordSchema::Check::Whole);
}

Answer stored(int status, Json order)
{
    // Copied out first, because the order itself is moved into the answer below.
    const Json id = order.at("_id");
    return {status, {{"success", true}, {"id", id}, {"data", std::move(order)}}};
}

} // namespace

void addOrderArea(AreaRegistry& registry, const SharedStores& stores)
{
    // The registry keeps the object, so the handlers may hold a reference to it after this
    // function returns.
    const auto& routes = registry.keep<OrderRoutes>(stores.documents, stores.accounts);
    registry.route("POST", sales_collections::orders, PageAccess::orders(),
                   [&routes](const RouteCall& call) { return routes.create(call); });
    // Both methods merge: a PUT does not drop the fields that it leaves out.
    for (const char* method : {"PUT", "PATCH"}) {
        registry.route(method, std::string(sales_collections::orders) + "/:id", PageAccess::orders(),
            [&routes](const RouteCall& call) { return routes.replace(call); });
    }
    registry.onDemoData([&routes] { routes.loadDemoOrders(); });
}

OrderRoutes::OrderRoutes(DocumentStore& documents, AccountStore& accounts)
    : documents_(documents)
    , accounts_(accounts)
{
    ShopSerials::addIndex(documents_, std::string(sales_collections::orders));
}

Answer OrderRoutes::create(const RouteCall& call) const
{
    auto order = fieldsOf(call, accounts_);
    if (auto* refusal = std::get_if<Answer>(&order))
        return std::move(*refusal);
    if (auto refusal = invalid(std::get<Json>(order)))
        return std::move(*refusal);
    const DocumentStore::Scope scope {call.caller().tenantId, std::string(sales_collections::orders)};
    // Held in a variable to the end of the function, so that the duplicate check and the write
    // form one step. Released earlier, two requests with the same serial could both pass the
    // check.
    const auto serials = ShopSerials::hold();
    // A new order has no id yet, so no stored order is exempt from the comparison.
    if (auto refusal = ShopSerials::taken(documents_, scope, std::get<Json>(order), "", "order"))
        return std::move(*refusal);
    return stored(201, documents_.create(scope, std::get<Json>(order)));
}

Answer OrderRoutes::replace(const RouteCall& call) const
{
    auto fields = fieldsOf(call, accounts_);
    if (auto* refusal = std::get_if<Answer>(&fields))
        return std::move(*refusal);
    const std::string& id = call.parameter("id");
    const DocumentStore::Scope scope {call.caller().tenantId, std::string(sales_collections::orders)};
    const auto serials = ShopSerials::hold();
    // Looked up before the serial check, so that an unknown id answers 404 even when the serial
    // sent is a duplicate.
    if (!documents_.find(scope, id))
        return Answer::failure(404, "NOT_FOUND", "No order with id " + id);
    // The order's own id is passed along so that sending its unchanged serial again is no
    // duplicate.
    if (auto taken = ShopSerials::taken(documents_, scope, std::get<Json>(fields), id, "order"))
        return std::move(*taken);
    std::optional<Answer> refusal;
    // The change is merged into the order as the store holds it at that moment. When the result is
    // invalid, the callback hands back the old order, so nothing changes, and leaves the reason in
    // `refusal` for after the call.
    auto merged = documents_.update(scope, id, [&](const Json& order) {
        Json next = order;
        for (const auto& [name, value] : std::get<Json>(fields).items()) {
            // The id and the creation time stay as stored, whatever the body says. Any other
            // member is replaced whole: a nested object is not merged, and a null is stored as
            // null.
            if (name != "_id" && name != "createdAt")
                next[name] = value;
        }
        refusal = invalid(next);
        return refusal ? order : next;
    });
    // The order can be gone by now although the lookup above found it.
    if (!merged)
        return Answer::failure(404, "NOT_FOUND", "No order with id " + id);
    if (refusal)
        return std::move(*refusal);
    return stored(200, std::move(*merged));
}

void OrderRoutes::loadDemoOrders() const
{
    const DocumentStore::Scope scope {std::string(DemoSeed::tenantId), std::string(sales_collections::orders)};
    // A single order is enough to skip the load, so a restart neither doubles the demo orders nor
    // brings back deleted ones while others remain.
    if (documents_.hasDocuments(scope))
        return;
    for (const auto& order : DemoRegister::orders(DemoSeed::orders()))
        documents_.create(scope, order, DemoRegister::createdAt(order));
}

} // namespace shop_backend
