#include "document_routes.h"

#include "document_store.h"
#include "request_body.h"

#include <array>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// Every collection served as plain documents. Features that need more than storage
// get routes of their own in front of these.
// A collection inside another comes before it, so that its path is not taken for a
// document id of the outer one.
constexpr std::array<std::string_view, 9> collections {
    "/api/prescriptions",
    "/api/repairing",
    "/api/sales",
    "/api/vendors/ledger",
    "/api/vendors",
    "/api/inventory/frames",
    "/api/inventory/lens",
    "/api/inventory/contact-lenses",
    "/api/inventory/products",
};

Answer notFound(const std::string& id)
{
    return Answer::failure(404, "NOT_FOUND", "No document with id " + id);
}


} // namespace

DocumentRoutes::DocumentRoutes(DocumentStore& store)
    : store_(store)
{
}

std::optional<Answer> DocumentRoutes::handle(const ApiRequest& request) const
{
    const std::string_view path = request.path;
    for (const std::string_view collection : collections) {
        if (path == collection)
            return onCollection(request, collection);
        if (path.starts_with(collection) && path.size() > collection.size() + 1 && path[collection.size()] == '/') {
            const std::string_view id = path.substr(collection.size() + 1);
            if (id.find('/') == std::string_view::npos)
                return onDocument(request, collection, std::string(id));
        }
    }
    return std::nullopt;
}

Answer DocumentRoutes::onCollection(const ApiRequest& request, std::string_view collection) const
{
    const DocumentStore::Scope scope {request.session.tenantId, std::string(collection)};
    if (request.method == "GET")
        return Answer::success(200, store_.list(scope));
    if (request.method != "POST")
        return Answer::methodNotAllowed(request.method, request.path);
    const auto fields = objectBody(request.body);
    if (!fields)
        return Answer::notAnObject();
    return Answer::success(201, store_.create(scope, *fields));
}

Answer DocumentRoutes::onDocument(const ApiRequest& request, std::string_view collection, const std::string& id) const
{
    const DocumentStore::Scope scope {request.session.tenantId, std::string(collection)};
    std::optional<Json> document;
    if (request.method == "GET") {
        document = store_.find(scope, id);
    } else if (request.method == "DELETE") {
        document = store_.remove(scope, id);
    } else if (request.method == "PUT" || request.method == "PATCH") {
        const auto fields = objectBody(request.body);
        if (!fields)
            return Answer::notAnObject();
        document = request.method == "PUT" ? store_.replace(scope, id, *fields) : store_.merge(scope, id, *fields);
    } else {
        return Answer::methodNotAllowed(request.method, request.path);
    }
    if (!document)
        return notFound(id);
    return Answer::success(200, std::move(*document));
}

} // namespace shop_backend
