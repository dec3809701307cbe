#include "test_control.h"

#include "account_store.h"
#include "demo_seed.h"
#include "document_store.h"
#include "firebase_auth_emulator.h"
#include "firestore_emulator.h"
#include "idempotency_store.h"
#include "injection_rules.h"
#include "request_log.h"
#include "terminal_store.h"
#include "token_store.h"
#include "whatsapp_gateway.h"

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

TestControl::TestControl(const Parts& parts)
    : parts_(parts)
{
}

Answer TestControl::handle(const std::string& method, const std::string& path, const std::string& body)
{
    if (method == "POST" && path == "/__test/reset")
        return reset();
    if (method == "POST" && path == "/__test/inject")
        return inject(body);
    if (method == "GET" && path == "/__test/requests")
        return receivedRequests();
    if (method == "POST" && path == "/__test/tokens")
        return issueToken(body);
    return Answer::failure(404, "NOT_FOUND", "No route for " + method + " " + path);
}

Answer TestControl::reset()
{
    parts_.injections.clear();
    parts_.requests.clear();
    parts_.idempotency.clear();
    parts_.documents.clear();
    parts_.terminals.clear();
    parts_.whatsapp.clear();
    parts_.firebaseAuth.clear();
    parts_.firestore.clear();
    if (parts_.seed)
        parts_.seed->apply();
    return {200, {{"success", true}}};
}

Answer TestControl::inject(const std::string& body)
{
    try {
        parts_.injections.add(Json::parse(body));
    } catch (const Json::parse_error&) {
        return Answer::badRequest("The body must be a JSON object");
    } catch (const std::invalid_argument& error) {
        return Answer::badRequest(error.what());
    }
    return {200, {{"success", true}}};
}

Answer TestControl::receivedRequests() const
{
    return Answer::success(200, parts_.requests.entries());
}

Answer TestControl::issueToken(const std::string& body)
{
    const Json request = Json::parse(body, nullptr, false);
    if (!request.is_object())
        return Answer::badRequest("The body must be a JSON object");
    AccountStore::User user;
    try {
        user.id = textMember(request, "user_id");
        user.tenantId = textMember(request, "tenant_id");
        user.accountType = textMember(request, "account_type");
        user.displayName = request.contains("name") ? textMember(request, "name") : user.id;
    } catch (const std::invalid_argument& error) {
        return Answer::badRequest(error.what());
    }
    if (!AccountStore::isAccountType(user.accountType))
        return Answer::badRequest("\"account_type\" must be owner, admin or staff");
    parts_.accounts.addTenantIfMissing(user.tenantId, user.tenantId);
    parts_.accounts.addUserIfMissing(user);
    return {200, {{"token", parts_.tokens.issue(user.id)}}};
}

} // namespace shop_backend
