/*
 * Lists the till policies of a shop's owner and staff and saves changes to them. A save passes
 * each key through refuseChange, lays the accepted ones over the member's stored policy and writes
 * the result; the PIN goes its own way, as a hash stored apart from the policy. Both handlers show
 * a policy through policyOf, so a listed policy and a saved one have the same form.
 */
#include "staff_policy_routes.h"

#include "account_store.h"
#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "password_hash.h"
#include "request_body.h"
#include "shared_stores.h"
#include "till_policy.h"
#include "till_staff_store.h"

#include <algorithm>
#include <cmath>

namespace shop_backend {

namespace {

using Json = StaffPolicyRoutes::Json;

// The keys that take 0 or 1. refuseChange turns down a key it does not know, so a new flag must be
// added here before save accepts it.
bool isFlag(const std::string& key)
{
    return key == "can_view_x_report" || key == "blind_close" || key == "is_approver" || key == "can_cash_out";
}

// The type is tested first because get<double> throws on a value that is not a number.
std::optional<double> finiteNumber(const Json& value)
{
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// The PIN must be a string, which keeps leading zeros: "0042" passes, while the number 1234 is
// refused.
bool isPin(const Json& value)
{
    if (!value.is_string())
        return false;
    const auto& pin = value.get_ref<const std::string&>();
    return pin.size() >= 4 && pin.size() <= 8
        && std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// The registry keeps both objects, and the handlers hold a reference to the kept routes, so these
// must live as long as the handlers can be called. The store is made first because the routes
// refer to it.
void addStaffPolicyArea(AreaRegistry& registry, const SharedStores& stores)
{
    auto& till = registry.keep<TillStaffStore>(stores.database);
    const auto& routes = registry.keep<StaffPolicyRoutes>(stores.accounts, till);
    const Access managers = Access::managers();
    registry.route("GET", "/api/pos/staff/policies", managers,
        [&routes](const RouteCall& call) { return routes.policies(call); });
    registry.route("PUT", "/api/pos/staff/:id/policy", managers,
        [&routes](const RouteCall& call) { return routes.save(call); });
}

StaffPolicyRoutes::StaffPolicyRoutes(AccountStore& accounts, TillStaffStore& till)
    : accounts_(accounts)
    , till_(till)
{
}

Answer StaffPolicyRoutes::policies(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string& tenantId = call.caller().tenantId;
    // Stays an empty object when the shop has no owner account.
    Json owner = Json::object();
    if (const auto ownerId = accounts_.ownerOf(tenantId))
        owner = {{"staff_id", *ownerId}, {"has_pin", hasPin(tenantId, *ownerId)}};
    Json staff = Json::array();
    for (const TillStaffStore::Member& member : till_.staffOf(tenantId)) {
        // The owner has a place of its own in the answer, and members of other roles are left out.
        if (member.role == "staff")
            staff.push_back({{"staff_id", member.id}, {"name", member.name},
                {"policy", policyOf(tenantId, member.id, member.policy)}});
    }
    return {200, {{"success", true}, {"owner", std::move(owner)}, {"staff", std::move(staff)}}};
}

Answer StaffPolicyRoutes::save(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *body))
        return std::move(*refusal);
    const std::string& tenantId = call.caller().tenantId;
    const std::string& id = call.parameter("id");
    const auto member = till_.member(tenantId, id);
    if (!member || (member->role != "staff" && member->role != "owner"))
        return Answer::failure(404, "NOT_FOUND", "No owner or staff member with id " + id);
    Json changes = *body;
    // "user_id" may come with the body but is no policy key, and refuseChange would refuse it. A
    // body with nothing else is empty after this and gets the 400 below.
    changes.erase("user_id");
    if (changes.empty())
        return Answer::badRequest("A policy change needs at least one key");
    // Every key is checked before the first write, so {"blind_close": 1, "pin": "12"} changes
    // nothing at all.
    for (const auto& [key, value] : changes.items()) {
        if (auto refusal = refuseChange(key, value))
            return Answer::badRequest(*refusal);
    }
    // Starts from the stored policy, so keys that were not sent keep their values. The PIN is
    // skipped here, or its plain digits would be stored and sent back with the policy.
    Json policy = member->policy;
    for (const auto& [key, value] : changes.items()) {
        if (key != "pin")
            policy[key] = value;
    }
    till_.setPolicy(tenantId, id, policy);
    // Done before the answer is built, so that "has_pin" already counts a PIN set by this request.
    if (changes.contains("pin"))
        till_.setPinHash(tenantId, id, PasswordHash::make(changes["pin"].get<std::string>()));
    return {200, {{"success", true}, {"staff_id", id}, {"policy", policyOf(tenantId, id, policy)}}};
}

// The result is the text of the refusal, and nullopt means the change is allowed. save relies on
// this check when it later reads "pin" as a string.
std::optional<std::string> StaffPolicyRoutes::refuseChange(const std::string& key, const Json& value)
{
    if (isFlag(key)) {
        // JSON numbers compare by value, so 1.0 passes as 1, while true and "1" are of other types
        // and are refused.
        if (value == Json(0) || value == Json(1))
            return std::nullopt;
        return "\"" + key + "\" must be 0 or 1";
    }
    if (key == "max_discount_pct") {
        const auto number = finiteNumber(value);
        // null gives no number, so it needs its own test. Both ends are allowed: 100 passes and
        // 100.5 does not.
        if (value.is_null() || (number && *number >= 0 && *number <= 100))
            return std::nullopt;
        return "\"max_discount_pct\" must be null or from 0 to 100";
    }
    if (key == "max_cash_out_amount") {
        const auto number = finiteNumber(value);
        if (value.is_null() || (number && *number >= 0))
            return std::nullopt;
        return "\"max_cash_out_amount\" must be null or 0 or more";
    }
    if (key == "pin")
        return isPin(value) ? std::nullopt : std::optional<std::string>("\"pin\" must be 4 to 8 digits");
    return "\"" + key + "\" is not a policy key";
}

// Takes the policy from the caller instead of reading it, so save can show the one it has just
// written. "has_pin" tells only that a hash exists.
Json StaffPolicyRoutes::policyOf(const std::string& tenantId, const std::string& userId, const Json& own) const
{
    Json policy = TillPolicy(own, false).json();
    policy["has_pin"] = hasPin(tenantId, userId);
    return policy;
}

bool StaffPolicyRoutes::hasPin(const std::string& tenantId, const std::string& userId) const
{
    return till_.pinHash(tenantId, userId).has_value();
}

} // namespace shop_backend
