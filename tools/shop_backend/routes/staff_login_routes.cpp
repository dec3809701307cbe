/*
 * Answers the requests to list, create, re-password and remove the staff logins of the caller's
 * shop. A login is spread over several stores under one id: the account that signs in, the user
 * record that managers see, the tokens and the till's entry. Each handler settles shop, target and
 * input first and returns the refusal as soon as one applies, so the writes come last. The shop
 * written to or read from is the caller's own tenantId, not the text that the request named.
 */
#include "staff_login_routes.h"

#include "account_store.h"
#include "callers_shop.h"
#include "crypto_text.h"
#include "password_hash.h"
#include "request_body.h"
#include "staff_login_rules.h"
#include "till_staff_store.h"
#include "token_store.h"
#include "user_record_rules.h"
#include "user_routes.h"
#include "utc_timestamp.h"

#include <array>
#include <utility>

namespace shop_backend {

namespace {

using Json = StaffLoginRoutes::Json;

// The read form's members, each with the name a writer may have used instead.
constexpr std::array<std::pair<const char*, const char*>, 7> readForm {{{"id", "id"},
    {"shop_name", "shopName"}, {"email", "email"}, {"shop_contact_number", "shopContactNumber"},
    {"account_type", "accountType"}, {"created_at", "createdAt"}, {"subscription", "subscription"}}};

// The first name of a pair wins: {"shop_name": "A", "shopName": "B"} gives "A", and a null under
// the first name still hides the second. A member under neither name is left out, and one that is
// not in the table never reaches the answer. The members come in the table's order, since
// ordered_json keeps the order of insertion.
Json readFormOf(const Json& record)
{
    Json form = Json::object();
    for (const auto& [name, otherName] : readForm) {
        if (record.contains(name))
            form[name] = record[name];
        else if (record.contains(otherName))
            form[name] = record[otherName];
    }
    return form;
}

// Missing and non-string members both give an empty text, so a body such as {"email": 5} fails the
// later check with a 400 instead of throwing from get.
std::string loginTextOf(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An absent or null "branchId" names no shop and passes. A value that is not a string is compared
// as its JSON text, so the number 7 is checked as "7".
std::optional<Answer> refuseOtherBranch(const RouteCall& call, const Json& body)
{
    const auto branch = body.find("branchId");
    if (branch == body.end() || branch->is_null())
        return std::nullopt;
    return refuseOtherShop(call, branch->is_string() ? branch->get<std::string>() : branch->dump());
}

} // namespace

// Only references are kept, so the four objects must outlive this one.
StaffLoginRoutes::StaffLoginRoutes(const UserRoutes& records, AccountStore& accounts, TokenStore& tokens,
    TillStaffStore& till)
    : records_(records)
    , accounts_(accounts)
    , tokens_(tokens)
    , till_(till)
{
}

// Only the presence of "id" counts, so even {"id": null} is not a new login. The object test comes
// first, as the other two look for members.
bool StaffLoginRoutes::isNewLogin(const Json& body)
{
    return body.is_object() && !body.contains("id") && UserRecordRules::accountTypeOf(body) == "staff";
}

Answer StaffLoginRoutes::list(const RouteCall& call) const
{
    const auto parent = call.query.find("parent_id");
    if (parent == call.query.end())
        return Answer::badRequest("The staff list needs \"parent_id\"");
    // "parent_id" is required and checked on its own; the second check covers the shop that the
    // query may name in the ways refuseOtherShopInQuery knows.
    if (auto refusal = refuseOtherShop(call, parent->second))
        return std::move(*refusal);
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    Json data = Json::array();
    for (const Json& record : records_.records(call.caller().tenantId)) {
        if (UserRecordRules::accountTypeOf(record) == "staff")
            data.push_back(readFormOf(record));
    }
    return {200, {{"success", true}, {"data", std::move(data)}}};
}

Answer StaffLoginRoutes::create(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherBranch(call, *body))
        return std::move(*refusal);
    if (auto refusal = refuseOtherShopInBody(call, *body))
        return std::move(*refusal);
    // Trimmed before it is checked, so the text that passes is the same one that is looked up and
    // stored.
    const std::string email = StaffLoginRules::trimmed(loginTextOf(*body, "email"));
    if (!StaffLoginRules::isEmail(email))
        return Answer::badRequest("\"email\" must be an e-mail address");
    // The hash is made from the trimmed text, " secret1 " becoming "secret1". changePassword trims
    // in the same way, and the two must stay alike.
    const std::string password = StaffLoginRules::trimmed(loginTextOf(*body, "password"));
    if (!StaffLoginRules::isPassword(password))
        return Answer::badRequest("\"password\" must have at least 6 characters");
    // Before the commit: the hash is slow on purpose, and would hold up every other write.
    const std::string hash = PasswordHash::make(password);
    return call.commit([&]() -> Answer {
        // Looked up inside the commit, next to the insertion. A check made before the slow hash
        // could be out of date by the time the account is written.
        if (accounts_.findByEmail(email))
            return Answer::failure(400, "EMAIL_EXISTS", "EMAIL_EXISTS");
        const std::string& tenantId = call.caller().tenantId;
        const std::string id = "staff-" + randomHex(8);
        const std::string name = StaffLoginRules::trimmed(loginTextOf(*body, "shopName"));
        // A missing or blank "shopName" leaves the account named by its e-mail, while the record
        // below keeps what the body sent.
        accounts_.addUserIfMissing({id, tenantId, email, name.empty() ? email : name, "staff", hash});
        // The record starts as a copy of the body, so members such as "subscription" are kept. The
        // plain password has to go before the record is stored, and the members set below
        // overwrite whatever the body gave for them.
        Json record = *body;
        record.erase("password");
        record.erase("user_id");
        record["id"] = id;
        record["email"] = email;
        record["branchId"] = tenantId;
        record["account_type"] = "staff";
        // An absent "shopName" gives null, so the read form has the member in either case.
        record["shop_name"] = record.value("shopName", Json());
        record["shop_contact_number"] = record.value("shopContactNumber", Json());
        record["created_at"] = utcTimestampNow();
        return Answer::success(201, readFormOf(records_.add(tenantId, record)));
    });
}

Answer StaffLoginRoutes::changePassword(const RouteCall& call) const
{
    // Comes before the hash, so that a request for a wrong id does not pay for the slow work.
    if (auto refusal = refuseMember(call))
        return std::move(*refusal);
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    const std::string password = StaffLoginRules::trimmed(loginTextOf(*body, "password"));
    if (!StaffLoginRules::isPassword(password))
        return Answer::badRequest("\"password\" must have at least 6 characters");
    const std::string hash = PasswordHash::make(password);
    // The new hash and the end of the tokens share one commit, so a session opened with the old
    // password does not outlast it.
    return call.commit([&]() -> Answer {
        const std::string& id = call.parameter("id");
        accounts_.setPasswordHash(call.caller().tenantId, id, hash);
        tokens_.revokeAllOf(id);
        return {200, {{"success", true}}};
    });
}

// refuseMember finds the login by its account, so the account goes last, after what hangs on its
// id. A repeated DELETE of the same id is then answered with 404.
Answer StaffLoginRoutes::remove(const RouteCall& call) const
{
    if (auto refusal = refuseMember(call))
        return std::move(*refusal);
    const std::string& id = call.parameter("id");
    const std::string& tenantId = call.caller().tenantId;
    tokens_.revokeAllOf(id);
    till_.remove(tenantId, id);
    records_.erase(tenantId, id);
    accounts_.remove(tenantId, id);
    return {200, {{"success", true}}};
}

// Used by changePassword and remove before they write; nullopt means go on.
std::optional<Answer> StaffLoginRoutes::refuseMember(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto account = accounts_.findById(id);
    // An id of another shop gets the same answer as an unknown one, so the caller does not learn
    // that it exists elsewhere.
    if (!account || account->tenantId != call.caller().tenantId)
        return Answer::failure(404, "NOT_FOUND", "No staff login with id " + id);
    // The type test already stops owners and admins; the id test matters for a caller whose own
    // account is of type "staff".
    if (account->accountType != "staff" || id == call.caller().userId)
        return Answer::failure(403, "FORBIDDEN", "Only the shop's staff logins are changed here");
    return std::nullopt;
}

} // namespace shop_backend
