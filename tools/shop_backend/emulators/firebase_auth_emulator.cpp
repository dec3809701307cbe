/*
 * Serves e-mail and password accounts from memory and answers in the JSON shapes of Firebase
 * Authentication. signUp() and signIn() end in issueSession(), which hands out a refresh token and
 * an ID token; lookup() and sendOobCode() trace an ID token back to its account, and refresh()
 * trades a refresh token for a new ID token. The ID tokens live in the shared TokenStore, while
 * accounts, refresh tokens and recorded codes live here under one mutex. Public operations that
 * touch this state take the lock, and the private helpers expect it to be held.
 */
#include "firebase_auth_emulator.h"

#include "account_store.h"
#include "crypto_text.h"
#include "password_hash.h"
#include "token_store.h"
#include "utc_timestamp.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace shop_backend {

namespace {

// Compared with size(), which counts bytes: three two-byte UTF-8 letters are enough. The
// WEAK_PASSWORD message repeats the number and has to change with it.
constexpr std::size_t minimumPasswordLength = 6;
// Only reported to the client, as text. tokens_.issue() is not given it, so a change here does not
// alter how long a token works.
constexpr const char* idTokenLifetime = "3600";


std::string lowerCase(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string member(const nlohmann::ordered_json& body, const char* name)
{
    // A missing member, one that is not text and a body that is not an object all give an empty
    // string, so callers have one case to refuse.
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool looksLikeEmail(const std::string& email)
{
    // Needs something on both sides of the first "@": "a@b" passes, "@b" fails with at = 0, and
    // "a@" fails because 1 + 1 is not below its size of 2.
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size();
}

} // namespace

FirebaseAuthEmulator::FirebaseAuthEmulator(AccountStore& accounts, TokenStore& tokens)
    : accounts_(accounts)
    , tokens_(tokens)
{
}

Answer FirebaseAuthEmulator::error(int status, const std::string& message)
{
    // The extra pair of braces around the last object makes "errors" a list with one entry.
    return {status, {{"error", {{"code", status}, {"message", message},
                         {"errors", {{{"message", message}, {"domain", "global"}, {"reason", "invalid"}}}}}}}};
}

// The refusal both sign-up and sign-in give to a malformed address or a missing password.
std::optional<Answer> FirebaseAuthEmulator::credentialsProblem(const std::string& email, const std::string& password)
{
    if (!looksLikeEmail(email))
        return error(400, "INVALID_EMAIL");
    if (password.empty())
        return error(400, "MISSING_PASSWORD");
    return std::nullopt;
}

Answer FirebaseAuthEmulator::signUp(const Json& body)
{
    // Held to the end, so two sign-ups with the same address cannot both pass the EMAIL_EXISTS
    // check before either is stored.
    const std::lock_guard lock(mutex_);
    const std::string email = lowerCase(member(body, "email"));
    const std::string password = member(body, "password");
    if (auto refused = credentialsProblem(email, password))
        return *refused;
    if (password.size() < minimumPasswordLength)
        return error(400, "WEAK_PASSWORD : Password should be at least 6 characters");
    if (findByEmail(email))
        return error(400, "EMAIL_EXISTS");
    Account account {randomHex(14), email, PasswordHash::make(password), false, false, utcTimestampNow()};
    accountsByUid_.emplace(account.uid, account);
    Json answer = {{"kind", "identitytoolkit#SignupNewUserResponse"}};
    // Merges the session's members into the same object, beside "kind", instead of nesting them.
    answer.update(issueSession(account));
    return Answer {200, answer};
}

Answer FirebaseAuthEmulator::signIn(const Json& body)
{
    const std::lock_guard lock(mutex_);
    const std::string email = lowerCase(member(body, "email"));
    const std::string password = member(body, "password");
    if (auto refused = credentialsProblem(email, password))
        return *refused;
    const Account* account = findByEmail(email);
    if (!account)
        return error(400, "EMAIL_NOT_FOUND");
    // The stored hash cannot be compared with the text directly; PasswordHash does the check.
    if (!PasswordHash::matches(account->passwordHash, password))
        return error(400, "INVALID_PASSWORD");
    if (account->disabled)
        return error(400, "USER_DISABLED");
    Json answer = {{"kind", "identitytoolkit#VerifyPasswordResponse"}, {"registered", true}, {"displayName", ""}};
    answer.update(issueSession(*account));
    return Answer {200, answer};
}

Answer FirebaseAuthEmulator::lookup(const Json& body)
{
    const std::lock_guard lock(mutex_);
    const Account* account = findByIdToken(member(body, "idToken"));
    if (!account)
        return error(400, "INVALID_ID_TOKEN");
    return Answer {200, {{"kind", "identitytoolkit#GetAccountInfoResponse"},
                            {"users", {{{"localId", account->uid}, {"email", account->email},
                                          {"emailVerified", account->emailVerified}, {"disabled", account->disabled},
                                          {"createdAt", account->createdAt},
                                          {"providerUserInfo", {{{"providerId", "password"},
                                                                   {"email", account->email},
                                                                   {"federatedId", account->email}}}}}}}}};
}

Answer FirebaseAuthEmulator::sendOobCode(const Json& body)
{
    const std::lock_guard lock(mutex_);
    const std::string requestType = member(body, "requestType");
    const Account* account = nullptr;
    if (requestType == "VERIFY_EMAIL") {
        // Verification is asked for by a signed-in user, so the account comes from the ID token; a
        // password reset has only the e-mail to go by.
        account = findByIdToken(member(body, "idToken"));
        if (!account)
            return error(400, "INVALID_ID_TOKEN");
    } else if (requestType == "PASSWORD_RESET") {
        const std::string email = lowerCase(member(body, "email"));
        if (!looksLikeEmail(email))
            return error(400, "INVALID_EMAIL");
        account = findByEmail(email);
        if (!account)
            return error(400, "EMAIL_NOT_FOUND");
    } else {
        return error(400, "INVALID_REQ_TYPE : Unsupported request type");
    }
    // No mail is sent. The code is kept in this list, where oobCodes() shows it.
    oobCodes_.push_back({{"email", account->email}, {"requestType", requestType}, {"oobCode", randomHex(16)}});
    return Answer {200, {{"kind", "identitytoolkit#GetOobConfirmationCodeResponse"}, {"email", account->email}}};
}

Answer FirebaseAuthEmulator::refresh(const Json& body)
{
    const std::lock_guard lock(mutex_);
    if (member(body, "grant_type") != "refresh_token")
        return error(400, "INVALID_GRANT_TYPE");
    const std::string refreshToken = member(body, "refresh_token");
    if (refreshToken.empty())
        return error(400, "MISSING_REFRESH_TOKEN");
    const auto owner = uidsByRefreshToken_.find(refreshToken);
    // Two lookups in one: an unknown refresh token and a token whose account is gone both end as
    // accountsByUid_.end().
    const auto account = owner == uidsByRefreshToken_.end() ? accountsByUid_.end() : accountsByUid_.find(owner->second);
    if (account == accountsByUid_.end())
        return error(400, "INVALID_REFRESH_TOKEN");
    if (account->second.disabled)
        return error(400, "USER_DISABLED");
    const std::string idToken = issueIdToken(account->second);
    // The refresh token is returned unchanged and stays usable; "access_token" and "id_token"
    // carry the same new token.
    return Answer {200, {{"access_token", idToken}, {"expires_in", idTokenLifetime}, {"token_type", "Bearer"},
                            {"refresh_token", refreshToken}, {"id_token", idToken},
                            {"user_id", account->second.uid}}};
}

Answer FirebaseAuthEmulator::verifyEmail(const Json& body)
{
    const std::lock_guard lock(mutex_);
    Account* account = body.is_object() ? findByEmail(lowerCase(member(body, "email"))) : nullptr;
    if (!account)
        return Answer::failure(404, "NOT_FOUND", "No account with that e-mail");
    account->emailVerified = true;
    return Answer::success(200, {{"email", account->email}, {"emailVerified", true}});
}

Answer FirebaseAuthEmulator::oobCodes() const
{
    const std::lock_guard lock(mutex_);
    return Answer {200, {{"oobCodes", oobCodes_}}};
}

// Scans all accounts, since the map is keyed by uid. Expects a lower-cased address, the form in
// which accounts are stored. The pointer leads into the map, so it may be used only while the lock
// is held.
FirebaseAuthEmulator::Account* FirebaseAuthEmulator::findByEmail(const std::string& email)
{
    const auto found = std::find_if(accountsByUid_.begin(), accountsByUid_.end(),
        [&](const auto& entry) { return entry.second.email == email; });
    return found == accountsByUid_.end() ? nullptr : &found->second;
}

FirebaseAuthEmulator::Account* FirebaseAuthEmulator::findByIdToken(const std::string& idToken)
{
    if (idToken.empty())
        return nullptr;
    // The token store may know users who have no account here; their tokens give null as well.
    const auto session = tokens_.find(idToken);
    const auto found = session ? accountsByUid_.find(session->userId) : accountsByUid_.end();
    return found == accountsByUid_.end() ? nullptr : &found->second;
}

FirebaseAuthEmulator::Json FirebaseAuthEmulator::issueSession(const Account& account)
{
    std::string refreshToken = randomHex(32);
    // Each session adds a token and keeps the earlier ones: after two sign-ins both refresh tokens
    // work, until clear().
    uidsByRefreshToken_.emplace(refreshToken, account.uid);
    return {{"idToken", issueIdToken(account)}, {"email", account.email}, {"refreshToken", refreshToken},
        {"expiresIn", idTokenLifetime}, {"localId", account.uid}};
}

std::string FirebaseAuthEmulator::issueIdToken(const Account& account)
{
    // The owner's shop is named after the uid. The e-mail is left off the backend's
    // user: it may already belong to a staff account there.
    accounts_.addTenantIfMissing(account.uid, account.email);
    // The uid serves as user id and as tenant id. The e-mail stands in for the name, and there is
    // no password hash because the password is checked against the Account here.
    accounts_.addUserIfMissing({account.uid, account.uid, "", account.email, "owner", std::nullopt});
    return tokens_.issue(account.uid);
}

void FirebaseAuthEmulator::addVerifiedAccount(const std::string& uid, const std::string& email,
    std::string_view password)
{
    // Must match what signIn() looks up, which is lower-cased too.
    const std::string address = lowerCase(email);
    const std::lock_guard lock(mutex_);
    // Tested before hashing, so seeding an existing account again costs no hash and leaves its
    // password alone.
    if (accountsByUid_.contains(uid) || findByEmail(address))
        return;
    accountsByUid_.emplace(uid, Account {uid, address, PasswordHash::make(password), true, false, utcTimestampNow()});
}

void FirebaseAuthEmulator::clear()
{
    const std::lock_guard lock(mutex_);
    accountsByUid_.clear();
    uidsByRefreshToken_.clear();
    // Stays an empty list rather than null, so oobCodes() still answers with a list. The tenants,
    // users and tokens in the two shared stores are not touched.
    oobCodes_ = Json::array();
}

} // namespace shop_backend
