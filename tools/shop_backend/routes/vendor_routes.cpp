#include "vendor_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "public_row.h"
#include "record_schemas.h"
#include "request_body.h"
#include "shared_stores.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kVendors = "/api/vendors";
constexpr std::string_view kLedger = "/api/vendors/ledger";

} // namespace

void addVendorArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<VendorRoutes>(stores.documents);
    registry.route("GET", kVendors, Access::signedIn(), [&routes](const RouteCall& call) { return routes.list(call); });
    registry.route(
        "POST", kLedger, Access::signedIn(), [&routes](const RouteCall& call) { return routes.addLedgerEntry(call); });
}

VendorRoutes::VendorRoutes(DocumentStore& documents)
    : documents_(documents)
    , list_(documents, std::string(kVendors), {.searched = {"name", "phone", "city"}}, publicRow)
{
}

Answer VendorRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    Answer answer = list_.answer(call.caller().tenantId, call.query);
    if (answer.status == 200)
        answer.body["total"] = answer.body["pageInfo"]["total"];
    return answer;
}

Answer VendorRoutes::addLedgerEntry(const RouteCall& call) const
{
    const auto entry = objectBody(call.body);
    if (!entry)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *entry))
        return std::move(*refusal);
    if (auto refusal = RecordSchemas::ledgerEntry().refusal(*entry, RecordSchema::Check::Whole))
        return std::move(*refusal);
    const auto vendor = entry->find("vendor_id");
    const std::string vendorId = vendor == entry->end() ? std::string()
        : vendor->is_string()                            ? vendor->get<std::string>()
                                                         : vendor->dump();
    if (!documents_.find({call.caller().tenantId, std::string(kVendors)}, vendorId))
        return Answer::failure(404, "NOT_FOUND", "No supplier with id " + vendorId);
    Json stored = documents_.create({call.caller().tenantId, std::string(kLedger)}, *entry);
    return {201, {{"success", true}, {"id", stored.at("_id")}, {"data", std::move(stored)}}};
}

} // namespace shop_backend
