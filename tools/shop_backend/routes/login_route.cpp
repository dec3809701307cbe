/*
 * Signs accounts in with email and password, and out by revoking the token the call came with. The
 * public logIn checks the body's shape and passes the texts to the private one, which finds the
 * account, asks the throttle, checks the password and only then issues a token. The answer carries
 * the account as accountObject builds it.
 */
#include "login_route.h"

#include "login_throttle.h"
#include "password_hash.h"
#include "request_body.h"
#include "token_store.h"
#include "user_routes.h"

#include <chrono>

namespace shop_backend {

namespace {

using Json = LoginRoute::Json;

constexpr std::string_view blanks = " \t\r\n\f\v";

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool isText(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found != object.end() && found->is_string();
}

// The hash must be present here because logIn dereferences it without a further check.
bool signsInHere(const AccountStore::User& account)
{
    return (account.accountType == "staff" || account.accountType == "admin") && account.passwordHash;
}

// Both figures are rounded up, so a caller who waits that long is not early: 61 seconds reads as 2
// minutes in the message and 61 in the header.
Answer tooManyTries(LoginThrottle::Clock::duration wait)
{
    const auto minutes = std::chrono::ceil<std::chrono::minutes>(wait).count();
    Answer answer = Answer::failure(429, "TOO_MANY_ATTEMPTS",
        "Too many wrong passwords; try again in " + std::to_string(minutes) + " minutes");
    answer.headers.emplace_back("Retry-After", std::to_string(std::chrono::ceil<std::chrono::seconds>(wait).count()));
    return answer;
}

// A record written by a client may carry the password its account was created with.
void removeSecrets(Json& object)
{
    for (const char* name : {"password", "passwordHash", "password_hash"})
        object.erase(name);
}

} // namespace

LoginRoute::LoginRoute(AccountStore& accounts, TokenStore& tokens, const UserRoutes& users, LoginThrottle& throttle)
    : accounts_(accounts)
    , tokens_(tokens)
    , users_(users)
    , throttle_(throttle)
{
}

Answer LoginRoute::logIn(const RouteCall& call) const
{
    const auto request = objectBody(call.body);
    if (!request)
        return Answer::notAnObject();
    if (!isText(*request, "email") || !isText(*request, "password"))
        return Answer::badRequest("A login needs \"email\" and \"password\" texts");
    // Blanks around the email are dropped, but the password is compared exactly as typed.
    return logIn(trimmed(request->at("email").get<std::string>()), request->at("password").get<std::string>(), call);
}

Answer LoginRoute::logOut(const RouteCall& call) const
{
    tokens_.revoke(call.caller().tokenId);
    return {200, {{"success", true}}};
}

Answer LoginRoute::logIn(const std::string& email, const std::string& password, const RouteCall& call) const
{
    // An unknown email and an account that does not sign in here get the same answer, with status
    // 200, and neither touches the throttle.
    const auto account = accounts_.findByEmail(email);
    if (!account || !signsInHere(*account))
        return {200, {{"success", true}, {"isStaff", false}}};
    // Asked before the password is hashed, so a caller who must wait costs no hashing. The
    // throttle counts by account and client address together, and a positive duration means the
    // wait is not over.
    const auto wait = throttle_.begin(account->id, call.clientAddress);
    if (wait > LoginThrottle::Clock::duration::zero())
        return tooManyTries(wait);
    // A disabled account's password is checked all the same: its answer is a wrong
    // password's, and so is the time it takes.
    if (!PasswordHash::matches(*account->passwordHash, password) || account->disabled)
        return Answer::failure(401, "INVALID_PASSWORD", "Invalid password");
    // Reached only with a matching password on an enabled account; the refusals above return
    // without it.
    throttle_.succeeded(account->id, call.clientAddress);
    // The token is issued inside the commit, together with the answer that carries it.
    return call.commit([&]() -> Answer {
        return {200, {{"success", true}, {"isStaff", true}, {"token", tokens_.issue(account->id)},
                         {"data", accountObject(*account)}}};
    });
}

Json LoginRoute::accountObject(const AccountStore::User& account) const
{
    Json object {{"id", account.id}, {"email", account.email}, {"account_type", account.accountType}};
    // The record the account itself reads, so both see the same members.
    if (const auto record = users_.record(account.tenantId, account.id)) {
        // Members of the record replace those of the same name set above, so the secrets are
        // removed after the merge. The shop name and owner below are filled in only for an account
        // without a record.
        object.update(*record);
        removeSecrets(object);
        return object;
    }
    object["shop_name"] = account.displayName;
    if (const auto owner = accounts_.ownerOf(account.tenantId))
        object["owner_id"] = *owner;
    return object;
}

} // namespace shop_backend
