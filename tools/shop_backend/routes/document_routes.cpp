#include "document_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "demo_seed.h"
#include "document_store.h"
#include "inventory_collections.h"
#include "request_body.h"
#include "shared_stores.h"

#include <vector>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// Every collection served as plain documents, with who may change (PUT, PATCH) and
// delete its documents; every role reads and adds. Features that need more than
// storage get routes of their own.
struct Collection {
    std::string_view path;
    Access changes;
    Access deletes;
    // False where the collection's list, its creation or its replacement has a route of
    // its own (search and paging, checks of what is written).
    bool plainList = true;
    bool plainCreate = true;
    bool plainReplace = true;
    // False where the collection's items have routes of their own (read, change, delete).
    bool plainItems = true;
    // False where only the reading of one item has a route of its own.
    bool plainRead = true;
};

std::vector<Collection> collections()
{
    const Access everyone = Access::signedIn();
    const Access managers = Access::roles({Role::Owner, Role::Admin});
    return {
        {"/api/prescriptions", everyone, managers, false, false, false},
        {"/api/repairing", everyone, managers, false, false, false, true, false},
        {"/api/sales", everyone, managers},
        // The supplier ledger is a record of money owed: entries are added, never rewritten by staff.
        {"/api/vendors/ledger", managers, managers, true, false},
        {"/api/vendors", everyone, managers, false},
        // Staff who keep the stock also take items out of it.
        {inventory_collections::frames, everyone, everyone, false, false, false, false},
        {inventory_collections::lenses, everyone, everyone, false, false, false, false},
    };
}

DocumentStore::Scope scopeOf(const RouteCall& call, std::string_view collection)
{
    return {call.caller().tenantId, std::string(collection)};
}

Answer found(const std::optional<Json>& document, const RouteCall& call)
{
    if (!document)
        return Answer::failure(404, "NOT_FOUND", "No document with id " + call.parameter("id"));
    return Answer::success(200, *document);
}

} // namespace

void addDocumentArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<DocumentRoutes>(stores.documents);
    using Operation = Answer (DocumentRoutes::*)(const RouteCall&, std::string_view) const;
    const auto add = [&](const char* method, const std::string& pattern, Access access, Operation operation,
                         std::string_view collection) {
        registry.route(method, pattern, access,
            [&routes, operation, collection](const RouteCall& call) { return (routes.*operation)(call, collection); });
    };
    const Access everyone = Access::signedIn();
    for (const auto& [collection, changes, deletes, plainList, plainCreate, plainReplace, plainItems, plainRead] :
        collections()) {
        const std::string path(collection);
        if (plainList)
            add("GET", path, everyone, &DocumentRoutes::list, collection);
        if (plainCreate)
            add("POST", path, everyone, &DocumentRoutes::create, collection);
        if (!plainItems)
            continue;
        if (plainRead)
            add("GET", path + "/:id", everyone, &DocumentRoutes::read, collection);
        if (plainReplace)
            add("PUT", path + "/:id", changes, &DocumentRoutes::replace, collection);
        add("PATCH", path + "/:id", changes, &DocumentRoutes::merge, collection);
        add("DELETE", path + "/:id", deletes, &DocumentRoutes::remove, collection);
    }
    registry.onDemoData([&routes] { routes.loadDemoDocuments(); });
}

DocumentRoutes::DocumentRoutes(DocumentStore& store)
    : store_(store)
{
}

Answer DocumentRoutes::list(const RouteCall& call, std::string_view collection) const
{
    return Answer::success(200, store_.list(scopeOf(call, collection)));
}

Answer DocumentRoutes::create(const RouteCall& call, std::string_view collection) const
{
    const auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    return Answer::success(201, store_.create(scopeOf(call, collection), *fields));
}

Answer DocumentRoutes::read(const RouteCall& call, std::string_view collection) const
{
    return found(store_.find(scopeOf(call, collection), call.parameter("id")), call);
}

Answer DocumentRoutes::replace(const RouteCall& call, std::string_view collection) const
{
    const auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    return found(store_.replace(scopeOf(call, collection), call.parameter("id"), *fields), call);
}

Answer DocumentRoutes::merge(const RouteCall& call, std::string_view collection) const
{
    const auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    return found(store_.merge(scopeOf(call, collection), call.parameter("id"), *fields), call);
}

Answer DocumentRoutes::remove(const RouteCall& call, std::string_view collection) const
{
    return found(store_.remove(scopeOf(call, collection), call.parameter("id")), call);
}

void DocumentRoutes::loadDemoDocuments() const
{
    // One transaction per collection: a test reset loads them all again.
    for (const auto& collection : DemoSeed::collections()) {
        const DocumentStore::Scope scope {std::string(DemoSeed::tenantId), std::string(collection.path)};
        if (!store_.hasDocuments(scope))
            store_.createAll(scope, collection.documents);
    }
}

} // namespace shop_backend
