#include "contact_lens_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "list_step.h"
#include "public_row.h"
#include "request_body.h"
#include "shared_stores.h"
#include "item_id.h"
#include "utc_timestamp.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <set>
#include <string_view>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kContactLenses = "/api/inventory/contact-lenses";
constexpr long long kMostPerPage = 100;

DocumentStore::Scope scopeOf(const RouteCall& call)
{
    return {call.caller().tenantId, std::string(kContactLenses)};
}

Json lensRow(const Json& document)
{
    Json row = publicRow(document);
    row["created_at"] = document.at("createdAt");
    if (!row.contains("updated_at"))
        row["updated_at"] = document.at("createdAt");
    return row;
}

Answer notFound(const std::string& id)
{
    return Answer::failure(404, "NOT_FOUND", "No contact lens with id " + id);
}

Answer refused(const std::string& reason)
{
    return Answer::failure(422, "VALIDATION_ERROR", reason);
}

bool isWholeFromZero(const Json& value)
{
    return (value.is_number_unsigned() || value.is_number_integer()) && value.get<long long>() >= 0;
}

// Why a record (whole) or the members of a change are refused, or nothing.
std::optional<std::string> refusal(const Json& record, bool whole)
{
    const auto given = [&record](const char* name) { return record.find(name); };
    if (const auto brand = given("brand"); brand != record.end() || whole) {
        if (brand == record.end() || !brand->is_string() || brand->get<std::string>().find_first_not_of(" \t")
                == std::string::npos)
            return "\"brand\" must be a text that is not blank";
    }
    if (const auto id = given("id"); id != record.end() && !id->is_string())
        return "\"id\" must be a text";
    // Older writers stored the stock as a real (12.0); a whole one is taken as it is.
    const auto wholeReal = [](const Json& value) {
        return value.is_number_float() && value.get<double>() >= 0 && value.get<double>() == std::floor(value.get<double>());
    };
    if (const auto quantity = given("quantity"); quantity != record.end() && !isWholeFromZero(*quantity)
        && !wholeReal(*quantity))
        return "\"quantity\" must be a whole number from 0";
    for (const char* price : {"price", "purchase_price"}) {
        const auto amount = given(price);
        if (amount != record.end() && !(amount->is_number() && amount->get<double>() >= 0))
            return std::string("\"") + price + "\" must be a number from 0";
    }
    return std::nullopt;
}

std::optional<Answer> refuseUnknown(const RouteCall::Query& query, const char* name,
    const std::set<std::string, std::less<>>& allowed)
{
    const auto found = query.find(name);
    if (found == query.end() || allowed.contains(found->second))
        return std::nullopt;
    return Answer::badRequest(std::string("\"") + name + "\" is not one of the accepted values");
}

} // namespace

void addContactLensArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<ContactLensRoutes>(stores.documents);
    using Operation = Answer (ContactLensRoutes::*)(const RouteCall&) const;
    const auto add = [&](const char* method, const std::string& pattern, Operation operation) {
        registry.route(method, pattern, Access::signedIn(),
            [&routes, operation](const RouteCall& call) { return (routes.*operation)(call); });
    };
    const std::string path(kContactLenses);
    add("GET", path, &ContactLensRoutes::list);
    add("POST", path, &ContactLensRoutes::create);
    add("GET", path + "/:id", &ContactLensRoutes::read);
    add("PUT", path + "/:id", &ContactLensRoutes::change);
    add("PATCH", path + "/:id/stock", &ContactLensRoutes::setStock);
    add("DELETE", path + "/:id", &ContactLensRoutes::remove);
}

ContactLensRoutes::ContactLensRoutes(DocumentStore& documents)
    : documents_(documents)
{
}

Answer ContactLensRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    if (const auto limit = ListStep::positive(call.query, "limit", kMostPerPage); std::holds_alternative<Answer>(limit))
        return std::get<Answer>(limit);
    static const std::set<std::string, std::less<>> sortable {"brand", "lens_type", "sph", "cyl", "base_curve",
        "diameter", "quantity", "price", "created_at"};
    static const std::set<std::string, std::less<>> types {"Daily", "Monthly", "Yearly", "Toric", "Multifocal",
        "Colored", "Extended Wear", "Disposable", "Rigid Gas Permeable (RGP)", "Hybrid", "Orthokeratology", "Custom"};
    for (const auto& [name, allowed] : {std::pair {"sortBy", &sortable}, std::pair {"lens_type", &types}}) {
        if (auto refusal = refuseUnknown(call.query, name, *allowed))
            return std::move(*refusal);
    }
    const auto type = call.query.find("lens_type");
    const auto ofType = [&type](const Json& row) {
        const auto found = row.find("lens_type");
        return found != row.end() && found->is_string() && found->get_ref<const std::string&>() == type->second;
    };
    Json rows = Json::array();
    for (const Json& document : documents_.list(scopeOf(call)))
        rows.push_back(lensRow(document));
    static const ListStep::Fields searched {{"brand", "lens_type", "barcode", "supplier"}};
    return ListStep::answer(rows, call.query, searched,
        type == call.query.end() ? std::function<bool(const Json&)>() : std::function<bool(const Json&)>(ofType));
}

Answer ContactLensRoutes::create(const RouteCall& call) const
{
    auto record = objectBody(call.body);
    if (!record)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *record))
        return std::move(*refusal);
    if (auto reason = refusal(*record, true))
        return refused(*reason);
    if (const auto id = record->find("id"); id != record->end() && storedId(call, id->get<std::string>()))
        return Answer::failure(409, "CONFLICT", "A contact lens with id " + id->get<std::string>() + " exists already");
    return {201, lensRow(documents_.create(scopeOf(call), *record))};
}

Answer ContactLensRoutes::read(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto stored = storedId(call, id);
    if (!stored)
        return notFound(id);
    return {200, lensRow(*documents_.find(scopeOf(call), *stored))};
}

Answer ContactLensRoutes::change(const RouteCall& call) const
{
    auto changes = objectBody(call.body);
    if (!changes)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *changes))
        return std::move(*refusal);
    // The record keeps the id it is known by; the server's own members are the server's.
    for (const char* name : {"id", "_id", "createdAt", "created_at"})
        changes->erase(name);
    if (auto reason = refusal(*changes, false))
        return refused(*reason);
    const auto record = merged(call, *changes);
    return record ? Answer {200, *record} : notFound(call.parameter("id"));
}

Answer ContactLensRoutes::setStock(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    const auto quantity = body->find("stock_quantity");
    if (quantity == body->end() || !isWholeFromZero(*quantity))
        return Answer::badRequest("\"stock_quantity\" must be a whole number from 0");
    const auto record = merged(call, {{"quantity", *quantity}});
    return record ? Answer {200, *record} : notFound(call.parameter("id"));
}

Answer ContactLensRoutes::remove(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string& id = call.parameter("id");
    const auto stored = storedId(call, id);
    const auto removed = stored ? documents_.remove(scopeOf(call), *stored) : std::nullopt;
    if (!removed)
        return notFound(id);
    return Answer::success(200, lensRow(*removed));
}

std::optional<std::string> ContactLensRoutes::storedId(const RouteCall& call, const std::string& id) const
{
    return storedItemId(documents_, scopeOf(call), id);
}

std::optional<Json> ContactLensRoutes::merged(const RouteCall& call, const Json& changes) const
{
    const auto stored = storedId(call, call.parameter("id"));
    const auto record = stored ? documents_.update(scopeOf(call), *stored,
                                     [&](const Json& before) {
                                         Json next = before;
                                         for (const auto& [name, value] : changes.items())
                                             next[name] = value;
                                         next["updated_at"] = utcTimestampNow();
                                         return next;
                                     })
                               : std::nullopt;
    return record ? std::optional(lensRow(*record)) : std::nullopt;
}

} // namespace shop_backend
