/*
 * Lets tests put a shop's staff, settings and Z counter into a known state through two routes that
 * exist only with the test control on. Each handler checks the whole body before its first write,
 * so a body refused with 400 leaves the stores as they were. Members missing from the body are
 * left alone.
 */
#include "till_control.h"

#include "account_store.h"
#include "area_registry.h"
#include "password_hash.h"
#include "request_body.h"
#include "shift_store.h"
#include "till_request.h"
#include "till_staff_store.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

Answer done()
{
    return {200, {{"success", true}}};
}

} // namespace

void TillControl::addTo(AreaRegistry& registry, const Stores& stores)
{
    if (!registry.testControl())
        return;
    // The handlers capture this reference, so the object must live as long as the routes do; the
    // registry keeps it for that reason.
    const auto& control = registry.keep<TillControl>(stores);
    registry.testRoute("POST", "/__test/till/staff",
        [&control](const RouteCall& call) { return control.setStaff(call); });
    registry.testRoute("POST", "/__test/till/shop",
        [&control](const RouteCall& call) { return control.setShop(call); });
}

TillControl::TillControl(const Stores& stores)
    : stores_(stores)
{
}

Answer TillControl::setStaff(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    const std::string tenantId = TillRequest::text(*body, "tenant_id");
    const std::string userId = TillRequest::text(*body, "user_id");
    if (tenantId.empty() || userId.empty())
        return Answer::badRequest("\"tenant_id\" and \"user_id\" must be non-empty text");
    // A "role" that is present but not text reads as empty and goes through the check below,
    // instead of quietly becoming staff.
    const std::string role = body->contains("role") ? TillRequest::text(*body, "role") : "staff";
    if (!AccountStore::isAccountType(role))
        return Answer::badRequest("\"role\" must be owner, admin or staff");
    if (body->contains("policy") && !(*body)["policy"].is_object())
        return Answer::badRequest("\"policy\" must be an object");
    // A PIN sent as the number 1234 reads as empty text and is refused; the text "1234" passes.
    if (body->contains("pin") && TillRequest::text(*body, "pin").empty())
        return Answer::badRequest("\"pin\" must be non-empty text");
    const std::string name = body->contains("name") ? TillRequest::text(*body, "name") : userId;
    stores_.accounts.addTenantIfMissing(tenantId, tenantId);
    stores_.accounts.addUserIfMissing({userId, tenantId, "", name, role, std::nullopt});
    // The add above gives the role to a new person only. This write reaches one who was already
    // there, and it depends on the body naming a role, so that leaving it out does not turn an
    // existing owner into staff.
    if (body->contains("role"))
        stores_.accounts.setAccountType(tenantId, userId, role);
    if (body->contains("policy"))
        stores_.staff.setPolicy(tenantId, userId, (*body)["policy"]);
    if (body->contains("pin"))
        stores_.staff.setPinHash(tenantId, userId, PasswordHash::make(TillRequest::text(*body, "pin")));
    return done();
}

Answer TillControl::setShop(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    const std::string tenantId = TillRequest::text(*body, "tenant_id");
    if (tenantId.empty())
        return Answer::badRequest("\"tenant_id\" must be non-empty text");
    if (body->contains("settings") && !(*body)["settings"].is_object())
        return Answer::badRequest("\"settings\" must be an object");
    // Nothing comes back both for a missing member and for one that is no whole number, so the
    // check below asks whether the member is there: "7" as text is refused, while a body without
    // it leaves the counter untouched.
    const auto lastZSeq = TillRequest::integer(*body, "last_z_seq");
    if (body->contains("last_z_seq") && (!lastZSeq || *lastZSeq < 0))
        return Answer::badRequest("\"last_z_seq\" must be a whole number of 0 or more");
    if (body->contains("settings"))
        stores_.staff.setSettings(tenantId, (*body)["settings"]);
    if (lastZSeq)
        stores_.shifts.setLastZSeq(tenantId, *lastZSeq);
    return done();
}

} // namespace shop_backend
