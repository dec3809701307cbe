#include "user_routes.h"

#include "demo_seed.h"
#include "document_store.h"
#include "request_body.h"

namespace shop_backend {

namespace {

using Json = UserRoutes::Json;

// The record as its writers sent it, without the members the document store adds.
Json recordOf(Json document)
{
    document.erase("_id");
    document.erase("createdAt");
    return document;
}

Answer notFound(const std::string& id)
{
    return Answer::failure(404, "NOT_FOUND", "No user with id " + id);
}

} // namespace

UserRoutes::UserRoutes(DocumentStore& store)
    : store_(store)
{
}

std::optional<Answer> UserRoutes::handle(const ApiRequest& request) const
{
    const std::string_view path = request.path;
    if (path == collection && request.method == "POST")
        return create(request);
    if (!path.starts_with(collection) || path.size() <= collection.size() + 1 || path[collection.size()] != '/')
        return std::nullopt;
    const std::string id(path.substr(collection.size() + 1));
    if (id.find('/') != std::string::npos)
        return std::nullopt;
    if (request.method == "GET")
        return read(request, id);
    if (request.method == "PUT")
        return update(request, id);
    return std::nullopt;
}

Json UserRoutes::demoOwnerRecord()
{
    return {{"id", "demo-owner"}, {"email", DemoSeed::ownerEmail}, {"accountType", "owner"},
        {"account_type", "owner"}, {"shopName", "Demo Optics"}, {"shop_name", "Demo Optics"},
        {"shopAddress", "12 Harbour Road, Springfield"}, {"shop_address", "12 Harbour Road, Springfield"},
        {"shopContactNumber", "+15550100"}, {"shop_contact_number", "+15550100"}, {"shop_contact", "+15550100"},
        {"currency", "$"}, {"countryCode", "+1"}, {"isTaxEnabled", 1}, {"is_tax_enabled", 1},
        {"taxLabel", "Sales Tax"}, {"tax_label", "Sales Tax"}, {"taxPercentage", 8.25}, {"tax_percentage", 8.25},
        {"taxNumber", "ST-104-2291"}, {"tax_number", "ST-104-2291"}, {"isTaxInclusive", 0},
        {"is_tax_inclusive", 0}, {"taxQrCodeType", "none"}, {"tax_qr_code_type", "none"}};
}

Answer UserRoutes::create(const ApiRequest& request) const
{
    const auto fields = objectBody(request.body);
    if (!fields)
        return Answer::notAnObject();
    const Json id = fields->value("id", Json());
    if (!id.is_string() || id.get<std::string>().empty())
        return Answer::failure(400, "BAD_REQUEST", "A user record needs an \"id\" text");
    if (find(request.session.tenantId, id.get<std::string>()))
        return Answer::failure(409, "ALREADY_EXISTS", "A user with id " + id.get<std::string>() + " exists");
    // Like the shop's database, which keeps the account type in its "account_type" column.
    Json record = *fields;
    if (!record.contains("account_type") && record.contains("accountType"))
        record["account_type"] = record["accountType"];
    return Answer::success(201, recordOf(store_.create({request.session.tenantId, std::string(collection)}, record)));
}

Answer UserRoutes::read(const ApiRequest& request, const std::string& id) const
{
    auto document = find(request.session.tenantId, id);
    if (!document)
        return notFound(id);
    return {200, recordOf(std::move(*document))};
}

Answer UserRoutes::update(const ApiRequest& request, const std::string& id) const
{
    auto fields = objectBody(request.body);
    if (!fields)
        return Answer::notAnObject();
    const auto document = find(request.session.tenantId, id);
    if (!document)
        return notFound(id);
    // The path names the record; a body cannot move it to another id.
    fields->erase("id");
    const auto merged = store_.merge({request.session.tenantId, std::string(collection)},
        document->at("_id").get<std::string>(), *fields);
    if (!merged)
        return notFound(id);
    return Answer::success(200, recordOf(*merged));
}

std::optional<Json> UserRoutes::find(const std::string& tenantId, const std::string& id) const
{
    for (Json& document : store_.list({tenantId, std::string(collection)})) {
        if (document.value("id", Json()) == id)
            return std::move(document);
    }
    return std::nullopt;
}

} // namespace shop_backend
