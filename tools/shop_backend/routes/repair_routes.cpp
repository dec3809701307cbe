/*
 * Takes in new repair jobs, reads single ones and sums up the day's jobs of a shop. A new job is
 * checked, stamped with its actor, stored while the serials are held and then handed to the shift
 * book. The day's figures come in two steps: the store narrows the jobs by a wide UTC window, then
 * each one's local creation date decides whether it counts. Both reads convert records with
 * RegisterRecord, while creation answers with the document as stored.
 */
#include "repair_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "caller_actor.h"
#include "callers_shop.h"
#include "document_store.h"
#include "page_access.h"
#include "record_schemas.h"
#include "register_record.h"
#include "request_body.h"
#include "sales_collections.h"
#include "shared_stores.h"
#include "shift_book.h"
#include "shop_serials.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <utility>
#include <vector>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kRecentJobs = 10;

// A job's "total_amount" as a number; 0 when it holds none.
double amountOf(const Json& job)
{
    // Either branch of the conditional yields a copy, which the reference keeps alive to the end
    // of the function, so the text taken from it below stays valid.
    const Json& amount = job.contains("total_amount") ? job.at("total_amount") : Json();
    if (amount.is_number())
        return amount.get<double>();
    if (!amount.is_string() || amount.get<std::string>().empty())
        return 0;
    const std::string& text = amount.get_ref<const std::string&>();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "12.50" counts as 12.5, while "12.50 paid" counts as 0.
    return end == text.c_str() + text.size() ? value : 0;
}

// The fields have a fixed width and run from year down to second, so comparing two such texts also
// orders them in time.
std::string utcText(std::time_t when)
{
    std::tm utc {};
    gmtime_r(&when, &utc);
    std::array<char, 24> text {};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
    return text.data();
}

// Stored creation times (UTC, as the server stamps them) from a day before today's local
// midnight to two days after it: every job made on today's local date lies between, in any
// zone and on a day the clocks change, so only these few are read.
std::pair<std::string, std::string> aroundToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm midnight {};
    localtime_r(&now, &midnight);
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    // Lets mktime work out whether summer time holds at midnight; the flag of the present moment
    // can be wrong for it on a day the clocks change.
    midnight.tm_isdst = -1;
    const std::time_t start = std::mktime(&midnight);
    constexpr std::time_t kDay = 86400;
    // For a local day of 2024-05-01 at UTC+2, midnight is 2024-04-30T22:00:00 in UTC and the
    // window runs from 2024-04-29T22:00:00 to 2024-05-02T22:00:00.
    return {utcText(start - kDay), utcText(start + 2 * kDay)};
}

} // namespace

void addRepairArea(AreaRegistry& registry, const SharedStores& stores, const TillArea& till)
{
    const auto& routes = registry.keep<RepairRoutes>(stores.documents, stores.accounts, till.book);
    registry.route("POST", std::string(sales_collections::repairs), PageAccess::repairDesk(),
                   [&routes](const RouteCall& call) { return routes.create(call); });
    registry.route("GET", std::string(sales_collections::repairs) + "/stats", PageAccess::repairDesk(),
        [&routes](const RouteCall& call) { return routes.stats(call); });
    registry.route("GET", std::string(sales_collections::repairs) + "/:id", PageAccess::repairs(),
        [&routes](const RouteCall& call) { return routes.find(call); });
}

RepairRoutes::RepairRoutes(DocumentStore& documents, AccountStore& accounts, const ShiftBook& book)
    : documents_(documents)
    , accounts_(accounts)
    , book_(book)
{
    ShopSerials::addIndex(documents_, std::string(sales_collections::repairs));
}

Answer RepairRoutes::create(const RouteCall& call) const
{
    auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *fields))
        return std::move(*refusal);
    if (auto refusal = RecordSchemas::repair().refusal(*fields, RecordSchema::Check::Whole))
        return std::move(*refusal);
    CallerActor::stamp(call, accounts_, *fields, {"actor_id", "actor_name", "actor_role"});
    Json job = *fields;
    ShopSerials::trim(job);
    const DocumentStore::Scope scope {call.caller().tenantId, std::string(sales_collections::repairs)};
    // Taken before the check and kept past create(), so that a serial found free is still free
    // when the job is stored.
    const auto serials = ShopSerials::hold();
    if (auto refusal = ShopSerials::taken(documents_, scope, job, "", "repair job"))
        return std::move(*refusal);
    Json stored = documents_.create(scope, job);
    book_.repairStored(call.caller().tenantId, stored);
    // A braced list is evaluated from left to right, so the id is copied out before the document
    // is moved; the other order would read an emptied document.
    return {201, {{"success", true}, {"id", stored.at("_id")}, {"data", std::move(stored)}}};
}

Answer RepairRoutes::stats(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string today = RegisterRecord::localToday();
    const auto [from, to] = aroundToday();
    // In the order of creation, through the register's index of the creation time.
    Json stored = documents_
                      .select({call.caller().tenantId, std::string(sales_collections::repairs)},
                          {.where = "json_extract(body, '$.createdAt') >= ?3 AND json_extract(body, '$.createdAt') < ?4",
                              .values = {from, to}})
                      .documents;
    std::vector<Json> todays;
    double amount = 0;
    for (Json& document : stored) {
        Json job = RegisterRecord::from(std::move(document));
        const Json& created = job.at("created_at");
        // Searching backwards from position 0 tests the prefix alone: "2024-05-01 11:30:00" passes
        // when today is "2024-05-01". A job whose creation time did not read has null here and is
        // left out.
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
        // Positions are sorted instead of the jobs, so a tie can fall back on them: of two jobs
        // made at 11:30:00 at positions 3 and 4, the one at 4 comes first.
        return createdA != createdB ? createdA > createdB : a > b;
    });
    Json recent = Json::array();
    for (std::size_t i = 0; i < std::min(order.size(), kRecentJobs); ++i)
        recent.push_back(todays[order[i]]);
    // Counts all of today's jobs, as the amount does, even when the list stops at ten.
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
