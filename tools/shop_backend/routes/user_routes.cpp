/*
 * Keeps a shop's user records and registers the routes for them, for staff logins and for signing
 * in. A record is a JSON document in the document store under the shop's scope; the account that
 * signs in is kept apart in AccountStore and shares the record's id. A create or update reads the
 * body, looks for the record, asks UserRecordRules, seals the secrets, writes the document, and
 * then carries "disabled" over to the account and its tokens. Records leave through recordOf(),
 * which strips the store's own members and the secrets.
 */
#include "user_routes.h"

#include "account_store.h"
#include "area_registry.h"
#include "areas.h"
#include "demo_seed.h"
#include "document_store.h"
#include "login_route.h"
#include "login_throttle.h"
#include "password_hash.h"
#include "record_secrets.h"
#include "request_body.h"
#include "shared_stores.h"
#include "staff_login_routes.h"
#include "till_staff_store.h"
#include "token_store.h"
#include "user_record_rules.h"

namespace shop_backend {

namespace {

using Json = UserRoutes::Json;

// The record as its writers sent it, without the members the document store adds and
// without its secrets.
Json recordOf(Json document)
{
    // Works on a copy or a moved document. Code that still has to merge or remove needs the "_id"
    // erased here, so it must keep the document that find() gave it, as update() does.
    document.erase("_id");
    document.erase("createdAt");
    RecordSecrets::remove(document);
    return document;
}

Answer userNotFound(const std::string& id)
{
    return Answer::failure(404, "NOT_FOUND", "No user with id " + id);
}

Answer forbidden(const std::string& reason)
{
    return Answer::failure(403, "FORBIDDEN", reason);
}

bool hasBadDisabledFlag(const Json& fields)
{
    const auto disabled = fields.find("disabled");
    // An absent flag is fine, but null, 0 or "true" is refused. applyDisabled() later reads the
    // flag with get<bool>(), which throws on another type, and by then the record is already
    // written.
    return disabled != fields.end() && !disabled->is_boolean();
}

DocumentStore::Scope scopeOf(const std::string& tenantId)
{
    return {tenantId, std::string(UserRoutes::collection)};
}

void loadDemoAccounts(AccountStore& accounts)
{
    const std::string tenant(DemoSeed::tenantId);
    // When the tenant is not added the load ends here, so no passwords are hashed and no demo
    // accounts are added to a shop that is already there.
    if (!accounts.addTenantIfMissing(tenant, std::string(DemoSeed::shopName)))
        return;
    accounts.addUserIfMissing({std::string(DemoSeed::ownerId), tenant, std::string(DemoSeed::ownerEmail),
        "Demo Owner", "owner", PasswordHash::make(DemoSeed::ownerPassword)});
    accounts.addUserIfMissing({std::string(DemoSeed::staffId), tenant, std::string(DemoSeed::staffEmail),
        "Demo Staff", "staff", PasswordHash::make(DemoSeed::staffPassword)});
}

} // namespace

void addUserArea(AreaRegistry& registry, const SharedStores& stores)
{
    // The handlers below hold references to the objects made here and run long after this function
    // has returned. They therefore have to be kept by the registry; local objects would leave the
    // references dangling.
    const auto& records = registry.keep<UserRoutes>(stores.documents, stores.accounts, stores.tokens);
    // A few wrong passwords an account, a few more an address, within a quarter of an hour.
    auto& throttle = registry.keep<LoginThrottle>(LoginThrottle::Limits {5, 20, std::chrono::minutes(15)});
    const auto& login = registry.keep<LoginRoute>(stores.accounts, stores.tokens, records, throttle);
    auto& till = registry.keep<TillStaffStore>(stores.database);
    const auto& logins = registry.keep<StaffLoginRoutes>(records, stores.accounts, stores.tokens, till);
    const Access managers = Access::managers();
    registry.route(
        "POST", UserRoutes::collection, managers,
        [&records, &logins](const RouteCall& call) {
            // One path takes two kinds of body, a new login or a plain record. Parsing with
            // exceptions off turns malformed text into a discarded value instead of throwing here.
            // The route is registered with Route::Commit::Part, so the plain record's write is
            // wrapped in call.commit() below, while the login creator gets the call as it is.
            if (StaffLoginRoutes::isNewLogin(Json::parse(call.body, nullptr, false)))
                return logins.create(call);
            return call.commit([&] { return records.create(call); });
        },
        Route::Commit::Part);
    registry.route("GET", UserRoutes::collection, managers,
        [&logins](const RouteCall& call) { return logins.list(call); });
    registry.route("GET", UserRoutes::recordPath, Access::signedIn(),
        [&records](const RouteCall& call) { return records.read(call); });
    // The route lets in every signed-in account because staff may edit their own record. Who may
    // change which member is settled inside update(), so its rule checks must not be dropped in
    // the belief that the route has made them.
    registry.route("PUT", UserRoutes::recordPath, Access::signedIn(),
        [&records](const RouteCall& call) { return records.update(call); });
    registry.route("DELETE", UserRoutes::recordPath, managers,
        [&logins](const RouteCall& call) { return logins.remove(call); });
    registry.route(
        "PUT", "/api/users/:id/password", managers,
        [&logins](const RouteCall& call) { return logins.changePassword(call); }, Route::Commit::Part);
    registry.route(
        "POST", LoginRoute::path, Access::open(), [&login](const RouteCall& call) { return login.logIn(call); },
        Route::Commit::Part);
    registry.route("POST", LoginRoute::logoutPath, Access::signedIn(),
        [&login](const RouteCall& call) { return login.logOut(call); });
    // overwrite() passes by the rules and takes the shop from the body instead of the session, so
    // it is registered under test control only.
    if (registry.testControl()) {
        registry.testRoute("POST", "/__test/users",
            [&records](const RouteCall& call) { return records.overwrite(call); });
    }
    // The throttle is an object of its own beside the stores, so a reset has to clear its counts
    // separately.
    registry.onReset([&throttle] { throttle.clear(); });
    // Taken out of `stores` so that the handler refers to the account store itself and not to the
    // parameter, which may be gone when demo data is loaded.
    AccountStore& accounts = stores.accounts;
    registry.onDemoData([&accounts, &records] {
        loadDemoAccounts(accounts);
        records.loadDemoRecords();
    });
}

UserRoutes::UserRoutes(DocumentStore& store, AccountStore& accounts, TokenStore& tokens)
    : store_(store)
    , accounts_(accounts)
    , tokens_(tokens)
{
}

Answer UserRoutes::create(const RouteCall& call) const
{
    const auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    const Json id = fields->value("id", Json());
    // The type is tested first because get<std::string>() throws on a missing id, which reads as
    // null, or on a number.
    if (!id.is_string() || id.get<std::string>().empty())
        return Answer::failure(400, "BAD_REQUEST", "A user record needs an \"id\" text");
    if (hasBadDisabledFlag(*fields))
        return Answer::badRequest("\"disabled\" must be true or false");
    const std::string& tenantId = call.caller().tenantId;
    // An id has to be new within the shop only: the search covers the caller's tenant, so another
    // shop may hold a record with the same id.
    if (find(tenantId, id.get<std::string>()))
        return Answer::failure(409, "ALREADY_EXISTS", "A user with id " + id.get<std::string>() + " exists");
    if (auto refusal = UserRecordRules::refuseCreate(call.caller(), *fields))
        return forbidden(*refusal);
    // A first record of an account of the shop changes what the account already is: the
    // rules of a change hold, so that no admin disables or demotes the owner that way.
    const auto account = accounts_.findById(id.get<std::string>());
    // An account of another shop that happens to have this id has no say here.
    if (account && account->tenantId == tenantId) {
        const Json stored {{"id", account->id}, {"account_type", account->accountType}};
        if (auto refusal = UserRecordRules::refuseUpdate(call.caller(), stored, *fields))
            return forbidden(*refusal);
    }
    // Like the shop's database, which keeps the account type in its "account_type" column.
    Json record = *fields;
    // Sealed against an empty object because a new record has no earlier secrets. It must come
    // before the write, or the password would be stored as it was sent.
    if (auto refusal = RecordSecrets::seal(record, Json::object()))
        return Answer::badRequest(*refusal);
    // A record sent with "accountType" alone is stored under both names; an "account_type" that
    // was sent is left as it is.
    if (!record.contains("account_type") && record.contains("accountType"))
        record["account_type"] = record["accountType"];
    Json created = recordOf(store_.create(scopeOf(tenantId), record));
    // Follows the write, so that a failure thrown by the store leaves the account and its tokens
    // as they were.
    applyDisabled(tenantId, id.get<std::string>(), record);
    return Answer::success(201, std::move(created));
}

Answer UserRoutes::read(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    auto found = record(call.caller().tenantId, id);
    if (!found)
        return userNotFound(id);
    return {200, std::move(*found)};
}

Answer UserRoutes::update(const RouteCall& call) const
{
    auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    if (hasBadDisabledFlag(*fields))
        return Answer::badRequest("\"disabled\" must be true or false");
    const std::string& id = call.parameter("id");
    const std::string& tenantId = call.caller().tenantId;
    const auto document = find(tenantId, id);
    if (!document)
        return userNotFound(id);
    // The path names the record; a body cannot move it to another id.
    fields->erase("id");
    // The rules compare with the stripped record, which is the form that clients are shown.
    if (auto refusal = UserRecordRules::refuseUpdate(call.caller(), recordOf(*document), *fields))
        return forbidden(*refusal);
    // The further limits of a login hold for every caller, the owner included, and come on top of
    // refuseUpdate().
    if (isLogin(tenantId, id)) {
        if (auto refusal = UserRecordRules::refuseLoginUpdate(recordOf(*document), *fields))
            return forbidden(*refusal);
    }
    // Sealing gets the whole document, since recordOf() would have taken the stored secrets out.
    // It comes after the rules because refuseLoginUpdate() has to see the "password" member as the
    // caller sent it.
    if (auto refusal = RecordSecrets::seal(*fields, *document))
        return Answer::badRequest(*refusal);
    // The store addresses a document by its own "_id", not by the record's "id". An empty result
    // is answered like a record that was not found, and "disabled" is then not applied.
    const auto merged = store_.merge(scopeOf(tenantId), document->at("_id").get<std::string>(), *fields);
    if (!merged)
        return userNotFound(id);
    applyDisabled(tenantId, id, *fields);
    return Answer::success(200, recordOf(*merged));
}

Answer UserRoutes::overwrite(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    const std::string tenantId = body->value("tenant_id", std::string());
    const std::string id = body->value("id", std::string());
    const auto members = body->find("members");
    if (members == body->end() || !members->is_object())
        return Answer::badRequest("\"members\" must be an object");
    const auto document = find(tenantId, id);
    if (!document)
        return userNotFound(id);
    // The members go in unsealed, and applyDisabled() is not called: a "disabled" set this way
    // changes the record but leaves the account and its tokens alone.
    const auto merged = store_.merge(scopeOf(tenantId), document->at("_id").get<std::string>(), *members);
    if (!merged)
        return userNotFound(id);
    return Answer::success(200, recordOf(*merged));
}

std::optional<Json> UserRoutes::record(const std::string& tenantId, const std::string& id) const
{
    auto document = find(tenantId, id);
    if (!document)
        return std::nullopt;
    return recordOf(std::move(*document));
}

std::vector<Json> UserRoutes::records(const std::string& tenantId) const
{
    std::vector<Json> found;
    for (Json& document : store_.list(scopeOf(tenantId)))
        found.push_back(recordOf(std::move(document)));
    return found;
}

Json UserRoutes::add(const std::string& tenantId, const Json& record) const
{
    // Unlike create(), this checks no rules, seals no secrets and does not apply "disabled".
    // Whoever calls it must have done what the record needs.
    return recordOf(store_.create(scopeOf(tenantId), record));
}

void UserRoutes::erase(const std::string& tenantId, const std::string& id) const
{
    // A record that is not there is passed over silently. The account with the same id and its
    // tokens are not touched.
    if (const auto document = find(tenantId, id))
        store_.remove(scopeOf(tenantId), document->at("_id").get<std::string>());
}

bool UserRoutes::isLogin(const std::string& tenantId, const std::string& id) const
{
    const auto account = accounts_.findById(id);
    // The account must be of this shop, of type staff and hold a password hash. An owner's account
    // is thus no login in this sense, and neither is a staff account without a password.
    return account && account->tenantId == tenantId && account->accountType == "staff" && account->passwordHash;
}

void UserRoutes::loadDemoRecords() const
{
    const auto scope = scopeOf(std::string(DemoSeed::tenantId));
    // One record of any kind in the demo shop stops the load, so a demo record that was deleted
    // does not come back while another remains.
    if (store_.hasDocuments(scope))
        return;
    store_.create(scope, DemoSeed::ownerRecord());
    store_.create(scope, DemoSeed::staffRecord());
}

void UserRoutes::applyDisabled(const std::string& tenantId, const std::string& id, const Json& fields) const
{
    const auto disabled = fields.find("disabled");
    // Without the flag the account stays as it is, so an update of other members does not enable a
    // disabled account.
    if (disabled == fields.end())
        return;
    // setDisabled() is given the shop but revokeAllOf() only the id. Its result must therefore be
    // tested first, or a record whose id matches an account elsewhere could end that account's
    // tokens. Enabling revokes nothing.
    if (accounts_.setDisabled(tenantId, id, disabled->get<bool>()) && disabled->get<bool>())
        tokens_.revokeAllOf(id);
}

std::optional<Json> UserRoutes::find(const std::string& tenantId, const std::string& id) const
{
    for (Json& document : store_.list(scopeOf(tenantId))) {
        // Goes through the shop's documents one by one, so the cost of a lookup grows with their
        // number. The comparison is by JSON type as well: a stored id of 7 does not match the text
        // "7".
        if (document.value("id", Json()) == id)
            return std::move(document);
    }
    return std::nullopt;
}

} // namespace shop_backend
