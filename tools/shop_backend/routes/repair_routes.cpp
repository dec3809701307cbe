#include "repair_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "record_schemas.h"
#include "register_record.h"
#include "request_body.h"
#include "sales_collections.h"
#include "shared_stores.h"
#include "shop_serials.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kRecentJobs = 10;

// A job's "total_amount" as a number; 0 when it holds none.
double amountOf(const Json& job)
{
    const Json& amount = job.contains("total_amount") ? job.at("total_amount") : Json();
    if (amount.is_number())
        return amount.get<double>();
    if (!amount.is_string() || amount.get<std::string>().empty())
        return 0;
    const std::string& text = amount.get_ref<const std::string&>();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() ? value : 0;
}

} // namespace

void addRepairArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<RepairRoutes>(stores.documents);
    registry.route("POST", std::string(sales_collections::repairs), Access::signedIn(),
                   [&routes](const RouteCall& call) { return routes.create(call); });
    registry.route("GET", std::string(sales_collections::repairs) + "/stats", Access::signedIn(),
        [&routes](const RouteCall& call) { return routes.stats(call); });
    registry.route("GET", std::string(sales_collections::repairs) + "/:id", Access::signedIn(),
        [&routes](const RouteCall& call) { return routes.find(call); });
}

RepairRoutes::RepairRoutes(DocumentStore& documents)
    : documents_(documents)
{
    ShopSerials::addIndex(documents_, std::string(sales_collections::repairs));
}

Answer RepairRoutes::create(const RouteCall& call) const
{
    const auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *fields))
        return std::move(*refusal);
    if (auto refusal = RecordSchemas::repair().refusal(*fields, RecordSchema::Check::Whole))
        return std::move(*refusal);
    Json job = *fields;
    ShopSerials::trim(job);
    const DocumentStore::Scope scope {call.caller().tenantId, std::string(sales_collections::repairs)};
    const auto serials = ShopSerials::hold();
    if (auto refusal = ShopSerials::taken(documents_, scope, job, "", "repair job"))
        return std::move(*refusal);
    Json stored = documents_.create(scope, job);
    return {201, {{"success", true}, {"id", stored.at("_id")}, {"data", std::move(stored)}}};
}

Answer RepairRoutes::stats(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string today = RegisterRecord::localToday();
    Json stored = documents_.list({call.caller().tenantId, std::string(sales_collections::repairs)});
    std::vector<Json> todays;
    double amount = 0;
    for (Json& document : stored) {
        Json job = RegisterRecord::from(std::move(document));
        const Json& created = job.at("created_at");
        if (!created.is_string() || created.get<std::string>().rfind(today, 0) != 0)
            continue;
        amount += amountOf(job);
        todays.push_back(std::move(job));
    }
    // Newest first; the list comes in the order of creation, which settles jobs of the
    // same second.
    std::vector<std::size_t> order(todays.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    std::sort(order.begin(), order.end(), [&todays](std::size_t a, std::size_t b) {
        const Json& createdA = todays[a].at("created_at");
        const Json& createdB = todays[b].at("created_at");
        return createdA != createdB ? createdA > createdB : a > b;
    });
    Json recent = Json::array();
    for (std::size_t i = 0; i < std::min(order.size(), kRecentJobs); ++i)
        recent.push_back(todays[order[i]]);
    const auto count = todays.size();
    return {200, {{"success", true}, {"todayCount", count}, {"todayAmount", amount}, {"recent", std::move(recent)}}};
}

Answer RepairRoutes::find(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string& id = call.parameter("id");
    auto found = documents_.find({call.caller().tenantId, std::string(sales_collections::repairs)}, id);
    if (!found)
        return Answer::failure(404, "NOT_FOUND", "No repair job with id " + id);
    return {200, RegisterRecord::from(std::move(*found))};
}

} // namespace shop_backend
