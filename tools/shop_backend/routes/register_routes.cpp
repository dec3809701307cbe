/*
 * Serves the register's lists of orders and repair jobs, one collection at a time or both merged,
 * and the changes to a repair job. A list turns the query into a selection, runs it in the
 * caller's own shop and shapes the records with RegisterRecord. A change is checked, stamped with
 * its actor and merged while the serials are held. The constructor sets up the indexes from the
 * same tie-break that the merged list sorts by, so the two have to change together.
 */
#include "register_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "caller_actor.h"
#include "callers_shop.h"
#include "demo_register.h"
#include "demo_seed.h"
#include "customer_picks.h"
#include "document_store.h"
#include "record_schemas.h"
#include "register_query.h"
#include "page_access.h"
#include "register_record.h"
#include "request_body.h"
#include "sales_collections.h"
#include "shop_serials.h"
#include "shared_stores.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kBoth = "/api/register";

// The answer of a list: the page's records with its total and where it stands.
Answer pageAnswer(Json data, const DocumentStore::Selection& chosen, std::int64_t total)
{
    // The page number is worked back from the offset: offset 40 with limit 20 gives 40 / 20 + 1 =
    // 3. The limit must not be 0 here.
    return {200,
        {{"success", true}, {"data", std::move(data)}, {"total", total},
            {"pageInfo",
                {{"page", chosen.offset / chosen.limit + 1}, {"limit", chosen.limit}, {"total", total}}}}};
}

// Orders and repair jobs, as the register lists them together.
const std::vector<std::string>& registerKinds()
{
    static const std::vector<std::string> kinds {std::string(sales_collections::orders), std::string(sales_collections::repairs)};
    return kinds;
}

// On an equal key an order comes before a repair job.
std::string ordersFirst()
{
    // The comparison is 0 for an order and 1 for a repair job, so an ascending sort puts orders
    // first.
    return "collection <> '" + std::string(sales_collections::orders) + "'";
}

// The register's name of the kind of records a collection holds.
std::string kindOf(const std::string& collection)
{
    return collection == sales_collections::orders ? "prescriptions" : "repairing";
}

} // namespace

void addRegisterArea(AreaRegistry& registry, const SharedStores& stores)
{
    // The handlers below keep this reference, so the object has to outlive them; a RegisterRoutes
    // local to this function would leave them dangling.
    const auto& routes = registry.keep<RegisterRoutes>(stores.documents, stores.accounts);
    // The till's customer picker reads the orders too, and only whom each is for.
    const Access orderReaders = PageAccess::orders().orStaffWithPageInPart(PageAccess::pos);
    for (const auto& [collection, access] : {std::pair {sales_collections::orders, orderReaders},
             std::pair {sales_collections::repairs, PageAccess::repairs()}}) {
        // The collection is captured by value because the loop's binding is gone when a request
        // arrives.
        registry.route("GET", collection, access,
            [&routes, collection](const RouteCall& call) { return routes.list(call, collection); });
    }
    registry.route("GET", kBoth, PageAccess::customerRegister(),
        [&routes](const RouteCall& call) { return routes.listBoth(call); });
    for (const char* method : {"PUT", "PATCH"}) {
        registry.route(method, std::string(sales_collections::repairs) + "/:id", PageAccess::repairs(),
            [&routes](const RouteCall& call) { return routes.mergeRepair(call); });
    }
    registry.onDemoData([&routes] { routes.loadDemoRepairs(); });
}

RegisterRoutes::RegisterRoutes(DocumentStore& documents, AccountStore& accounts)
    : documents_(documents)
    , accounts_(accounts)
{
    for (const auto& [name, columns] : RegisterQuery::indexColumns(ordersFirst()))
        documents_.addIndexAcross("register_by_" + name, registerKinds(), columns);
    // These indexes carry no tie-break, as list() sorts a single collection without one.
    for (const std::string& collection : registerKinds()) {
        for (const auto& [name, columns] : RegisterQuery::kindIndexColumns())
            documents_.addIndex("register_" + kindOf(collection) + "_by_" + name, collection, columns);
        documents_.addSearchIndex(collection, RegisterQuery::searchedText());
    }
}

Answer RegisterRoutes::list(const RouteCall& call, std::string_view collection) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    auto selection = RegisterQuery::selection(call.query, {}, {std::string(collection)});
    if (auto* refusal = std::get_if<Answer>(&selection))
        return std::move(*refusal);
    const auto& chosen = std::get<DocumentStore::Selection>(selection);
    auto page = documents_.select({call.caller().tenantId, std::string(collection)}, chosen);
    Json data = Json::array();
    for (Json& document : page.documents)
        data.push_back(RegisterRecord::from(std::move(document)));
    // For a caller with partial access the records are cut down to the customer picks; the total
    // still counts the whole selection.
    if (call.partly)
        data = CustomerPicks::of(data);
    return pageAnswer(std::move(data), chosen, page.total);
}

Answer RegisterRoutes::listBoth(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    auto selection = RegisterQuery::selection(call.query, ordersFirst(), registerKinds());
    if (auto* refusal = std::get_if<Answer>(&selection))
        return std::move(*refusal);
    const auto& chosen = std::get<DocumentStore::Selection>(selection);
    auto page = documents_.selectAcross(call.caller().tenantId, registerKinds(), chosen);
    Json data = Json::array();
    for (auto& [collection, document] : page.documents)
        data.push_back({{"kind", kindOf(collection)}, {"record", RegisterRecord::from(std::move(document))}});
    return pageAnswer(std::move(data), chosen, page.total);
}

Answer RegisterRoutes::mergeRepair(const RouteCall& call) const
{
    auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *fields))
        return std::move(*refusal);
    if (auto refusal = RecordSchemas::repair().refusal(*fields, RecordSchema::Check::Change))
        return std::move(*refusal);
    // Stamping follows the schema check, so the check sees only what the client sent, and precedes
    // the copy, so the actor is merged with the other changes.
    CallerActor::stamp(call, accounts_, *fields, {"actor_id", "actor_name", "actor_role"});
    const std::string& id = call.parameter("id");
    Json changes = *fields;
    ShopSerials::trim(changes);
    const DocumentStore::Scope scope {call.caller().tenantId, std::string(sales_collections::repairs)};
    // Held until the method returns, over both the check and the merge; otherwise two requests
    // with the same serial could each find it free and both write it.
    const auto serials = ShopSerials::hold();
    // The id goes along so that a job sent with its own unchanged serial is not taken for a
    // duplicate of itself.
    if (auto refusal = ShopSerials::taken(documents_, scope, changes, id, "repair job"))
        return std::move(*refusal);
    auto merged = documents_.merge(scope, id, changes);
    if (!merged)
        return Answer::failure(404, "NOT_FOUND", "No repair job with id " + id);
    return {200, {{"success", true}, {"id", id}, {"data", std::move(*merged)}}};
}

void RegisterRoutes::loadDemoRepairs() const
{
    const DocumentStore::Scope scope {std::string(DemoSeed::tenantId), std::string(sales_collections::repairs)};
    // Any job already in the demo shop stops the seeding, so a second run adds nothing.
    if (documents_.hasDocuments(scope))
        return;
    for (const Json& repair : DemoRegister::repairs())
        documents_.create(scope, repair, DemoRegister::createdAt(repair));
}

} // namespace shop_backend
