/*
 * Decides whether a staff member holds at least one of the grants that a route names. A page grant
 * is looked up in the user record's permissions and a policy flag in the till member's policy,
 * both under the caller's own shop and user id. Whatever is absent or malformed on the way, be it
 * record, member, subscription or permission, counts as not granted.
 */
#include "staff_rights.h"

#include "session.h"
#include "till_policy.h"

#include <algorithm>
#include <cctype>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// The number 1 grants and 2 does not. Null, which holdsPage passes for a page that is not listed,
// falls through to false.
bool isGranted(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value == Json(1);
    if (!value.is_string())
        return false;
    std::string text = value.get<std::string>();
    // The letter is taken as unsigned char because tolower is undefined for negative values.
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text == "true";
}

// The result is an object in every case, which holdsPage needs: value() throws on anything else.
Json permissionsOf(const Json& record)
{
    const auto subscription = record.find("subscription");
    if (subscription == record.end())
        return Json::object();
    // With exceptions turned off, text that is not JSON parses to a discarded value, which the
    // object test below turns into no permissions.
    const Json container = subscription->is_string()
        ? Json::parse(subscription->get<std::string>(), nullptr, false)
        : *subscription;
    if (!container.is_object())
        return Json::object();
    const auto permissions = container.find("permissions");
    return permissions != container.end() && permissions->is_object() ? *permissions : Json::object();
}

} // namespace

StaffRights::StaffRights(Database& database, DocumentStore& documents, AccountStore& accounts, TokenStore& tokens)
    : users_(documents, accounts, tokens)
    , till_(database)
{
}

// Stops at the first grant held; an empty list of grants gives false.
bool StaffRights::holdsAny(const Session& caller, const std::vector<StaffGrant>& grants)
{
    return std::ranges::any_of(grants, [&](const StaffGrant& grant) {
        return grant.kind == StaffGrant::Kind::Page ? holdsPage(caller, grant.name)
                                                    : holdsPolicyFlag(caller, grant.name);
    });
}

bool StaffRights::holdsPage(const Session& caller, const std::string& pageKey) const
{
    const auto record = users_.record(caller.tenantId, caller.userId);
    return record && isGranted(permissionsOf(*record).value(pageKey, Json()));
}

bool StaffRights::holdsPolicyFlag(const Session& caller, const std::string& flag)
{
    const auto member = till_.member(caller.tenantId, caller.userId);
    return member && TillPolicy::isOn(TillPolicy(member->policy, false).json().value(flag, Json()));
}

} // namespace shop_backend
