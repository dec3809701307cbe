/*
 * Answers plain storage requests for document collections and decides which of them get a route
 * here. addDocumentArea() walks the table from collections(), registers a route for each operation
 * a collection leaves open, and binds it to a DocumentRoutes method and the collection's path. On
 * a request that method checks the body, if it takes one, makes the scope from the caller's shop
 * and the path, and turns the store's result into the answer. DocumentRoutes holds only a
 * reference to the store, which must outlive it.
 */
#include "document_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "demo_seed.h"
#include "document_store.h"
#include "inventory_collections.h"
#include "page_access.h"
#include "request_body.h"
#include "shared_stores.h"

#include <vector>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// Every collection served as plain documents, with who may read one, change (PUT, PATCH)
// and delete its documents; every role lists and adds. Features that need more than
// storage get routes of their own.
struct Served {
    // Only a view, which the route handlers keep after this table is gone, so the text behind it
    // has to last as long as they do, as a literal does.
    std::string_view path;
    Access reads;
    Access changes;
    Access deletes;
    // False where the collection's list, its creation or its changes (PUT, PATCH) have a
    // route of their own (search and paging, checks of what is written).
    bool plainList = true;
    bool plainCreate = true;
    bool plainChanges = true;
    // False where the collection's items have routes of their own (read, change, delete).
    bool plainItems = true;
    // False where only the reading of one item has a route of its own.
    bool plainRead = true;
};

// The flags decide what is registered: /api/prescriptions gets GET and DELETE on an id,
// /api/repairing DELETE alone.
std::vector<Served> collections()
{
    const Access everyone = Access::signedIn();
    const Access managers = Access::managers();
    return {
        {.path = "/api/prescriptions", .reads = PageAccess::orders(), .changes = everyone, .deletes = managers,
            .plainList = false, .plainCreate = false, .plainChanges = false},
        {.path = "/api/repairing", .reads = everyone, .changes = everyone, .deletes = managers, .plainList = false,
            .plainCreate = false, .plainChanges = false, .plainRead = false},
        // Staff who keep the stock also take items out of it.
        {.path = inventory_collections::frames, .reads = everyone, .changes = everyone, .deletes = everyone,
            .plainList = false, .plainCreate = false, .plainChanges = false, .plainItems = false},
        {.path = inventory_collections::lenses, .reads = everyone, .changes = everyone, .deletes = everyone,
            .plainList = false, .plainCreate = false, .plainChanges = false, .plainItems = false},
    };
}

// The shop comes from the caller, not from the path or body, so another shop's id is looked up
// among the caller's own documents and ends in the 404 of found().
DocumentStore::Scope scopeOf(const RouteCall& call, const DocumentRoutes::Collection& collection)
{
    return {call.caller().tenantId, std::string(collection.path)};
}

// Shared by read, replace, merge and remove: an empty optional means that the scope has no
// document with this id.
Answer found(const std::optional<Json>& document, const RouteCall& call)
{
    if (!document)
        return Answer::failure(404, "NOT_FOUND", "No document with id " + call.parameter("id"));
    return Answer::success(200, *document);
}

} // namespace

void addDocumentArea(AreaRegistry& registry, const SharedStores& stores)
{
    // The registry keeps the object, since the handlers and the demo loader below still refer to
    // it after this function returns.
    const auto& routes = registry.keep<DocumentRoutes>(stores.documents);
    using Operation = Answer (DocumentRoutes::*)(const RouteCall&, const DocumentRoutes::Collection&) const;
    const auto add = [&](const char* method, const std::string& pattern, Access access, Operation operation,
                         const Served& served) {
        const DocumentRoutes::Collection collection {served.path};
        // `operation` and `collection` are captured by value because they end with this call,
        // while the handler runs later.
        registry.route(method, pattern, access,
            [&routes, operation, collection](const RouteCall& call) { return (routes.*operation)(call, collection); });
    };
    const Access everyone = Access::signedIn();
    for (const Served& collection : collections()) {
        const std::string path(collection.path);
        if (collection.plainList)
            add("GET", path, everyone, &DocumentRoutes::list, collection);
        if (collection.plainCreate)
            add("POST", path, everyone, &DocumentRoutes::create, collection);
        // Leaves out GET, PUT, PATCH and DELETE on an id together, whatever plainRead and
        // plainChanges say.
        if (!collection.plainItems)
            continue;
        if (collection.plainRead)
            add("GET", path + "/:id", collection.reads, &DocumentRoutes::read, collection);
        if (collection.plainChanges) {
            add("PUT", path + "/:id", collection.changes, &DocumentRoutes::replace, collection);
            add("PATCH", path + "/:id", collection.changes, &DocumentRoutes::merge, collection);
        }
        add("DELETE", path + "/:id", collection.deletes, &DocumentRoutes::remove, collection);
    }
    registry.onDemoData([&routes] { routes.loadDemoDocuments(); });
}

DocumentRoutes::DocumentRoutes(DocumentStore& store)
    : store_(store)
{
}

Answer DocumentRoutes::list(const RouteCall& call, const Collection& collection) const
{
    return Answer::success(200, store_.list(scopeOf(call, collection)));
}

// Both checks come before the store is called, so a refused body writes nothing.
Answer DocumentRoutes::create(const RouteCall& call, const Collection& collection) const
{
    const auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    if (auto refused = refuseOtherShopInBody(call, *fields))
        return std::move(*refused);
    return Answer::success(201, store_.create(scopeOf(call, collection), *fields));
}

Answer DocumentRoutes::read(const RouteCall& call, const Collection& collection) const
{
    return found(store_.find(scopeOf(call, collection), call.parameter("id")), call);
}

// Takes the same steps as merge() up to the store call, so a check added to one belongs in the
// other too.
Answer DocumentRoutes::replace(const RouteCall& call, const Collection& collection) const
{
    const auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    if (auto refused = refuseOtherShopInBody(call, *fields))
        return std::move(*refused);
    return found(store_.replace(scopeOf(call, collection), call.parameter("id"), *fields), call);
}

Answer DocumentRoutes::merge(const RouteCall& call, const Collection& collection) const
{
    const auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    if (auto refused = refuseOtherShopInBody(call, *fields))
        return std::move(*refused);
    return found(store_.merge(scopeOf(call, collection), call.parameter("id"), *fields), call);
}

// A delete that finds its document answers 200 with what the store hands back, not with an empty
// body.
Answer DocumentRoutes::remove(const RouteCall& call, const Collection& collection) const
{
    return found(store_.remove(scopeOf(call, collection), call.parameter("id")), call);
}

void DocumentRoutes::loadDemoDocuments() const
{
    // One transaction per collection: a test reset loads them all again.
    for (const auto& collection : DemoSeed::collections()) {
        const DocumentStore::Scope scope {std::string(DemoSeed::tenantId), std::string(collection.path)};
        // Checked for each collection by itself, so an emptied one is filled again while the
        // others stay as they are.
        if (!store_.hasDocuments(scope))
            store_.createAll(scope, collection.documents(), {}, collection.createdAt);
    }
}

} // namespace shop_backend
