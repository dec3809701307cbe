/*
 * Adds the routes by which a test resets the backend, injects faults, reads back the requests
 * received and gets a token without a password. addTo() adds nothing unless the registry has test
 * control on; otherwise the registry keeps the TestControl object and its routes call that
 * object's methods. Input that fails the checks here is answered as a bad request.
 */
#include "test_control.h"

#include "account_store.h"
#include "area_registry.h"
#include "injection_rules.h"
#include "request_log.h"
#include "token_store.h"

#include <stdexcept>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

std::string textMember(const Json& body, const char* name)
{
    if (!body.contains(name) || !body[name].is_string() || body[name].get<std::string>().empty())
        throw std::invalid_argument(std::string("\"") + name + "\" must be non-empty text");
    return body[name].get<std::string>();
}

} // namespace

void TestControl::addTo(const Parts& parts)
{
    AreaRegistry& registry = parts.registry;
    if (!registry.testControl())
        return;
    registry.group({"/__test/", backendRefusal, Access::testControl()});
    const auto& control = registry.keep<TestControl>(parts);
    using Operation = Answer (TestControl::*)(const RouteCall&) const;
    const auto add = [&](const char* method, const char* path, Operation operation) {
        // The handler runs after addTo() has returned, so it copies operation, a parameter that is
        // gone by then, and refers to the object the registry keeps.
        registry.testRoute(method, path, [&control, operation](const RouteCall& call) { return (control.*operation)(call); });
    };
    add("POST", "/__test/reset", &TestControl::reset);
    add("POST", "/__test/inject", &TestControl::inject);
    add("GET", "/__test/requests", &TestControl::receivedRequests);
    add("POST", "/__test/tokens", &TestControl::issueToken);
    RequestLog& requests = parts.requests;
    InjectionRules& injections = parts.injections;
    // reset() itself only calls the registry, so this hook is what empties the rules and the log.
    registry.onReset([&requests, &injections] {
        injections.clear();
        requests.clear();
    });
}

TestControl::TestControl(const Parts& parts)
    : parts_(parts)
{
}

Answer TestControl::reset(const RouteCall& /*call*/) const
{
    parts_.registry.reset();
    return {200, {{"success", true}}};
}

Answer TestControl::inject(const RouteCall& call) const
{
    try {
        // Text that is not JSON ends in the first handler; valid JSON that is no proper rule, such
        // as a list, ends in the second with the message from add().
        parts_.injections.add(Json::parse(call.body));
    } catch (const Json::parse_error&) {
        return Answer::badRequest("The body must be a JSON object");
    } catch (const std::invalid_argument& error) {
        return Answer::badRequest(error.what());
    }
    return {200, {{"success", true}}};
}

Answer TestControl::receivedRequests(const RouteCall& /*call*/) const
{
    return Answer::success(200, parts_.requests.entries());
}

Answer TestControl::issueToken(const RouteCall& call) const
{
    // With exceptions off, broken JSON yields a discarded value, which is no object either, so one
    // check covers both cases.
    const Json request = Json::parse(call.body, nullptr, false);
    if (!request.is_object())
        return Answer::badRequest("The body must be a JSON object");
    AccountStore::User user;
    try {
        user.id = textMember(request, "user_id");
        user.tenantId = textMember(request, "tenant_id");
        user.accountType = textMember(request, "account_type");
        // A missing name falls back to the id, but one that is given and empty is refused.
        user.displayName = request.contains("name") ? textMember(request, "name") : user.id;
    } catch (const std::invalid_argument& error) {
        return Answer::badRequest(error.what());
    }
    if (!AccountStore::isAccountType(user.accountType))
        return Answer::badRequest("\"account_type\" must be owner, admin or staff");
    // The account must be there before the token is issued, because the token's row refers to it
    // and find() joins the two.
    parts_.accounts.addTenantIfMissing(user.tenantId, user.tenantId);
    parts_.accounts.addUserIfMissing(user);
    return {200, {{"token", parts_.tokens.issue(user.id)}}};
}

} // namespace shop_backend
