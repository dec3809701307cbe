/*
 * Stores what the till knows about a shop's staff, a policy and a PIN hash for each user, and one
 * settings document for each shop. The people themselves come from the users table, which this
 * code only reads: a till_staff row merely adds to a user and may be missing. Policy and PIN hash
 * share a row but are written separately, so either can come first. Policies and settings are kept
 * as JSON text, dumped on write and parsed on read.
 */
#include "till_staff_store.h"

#include "database.h"

namespace shop_backend {

TillStaffStore::TillStaffStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    // The default policy lets setPinHash() create a row without one, and the nullable pin_hash
    // lets setPolicy() do the same.
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS till_staff (
            tenant_id   TEXT NOT NULL,
            user_id     TEXT NOT NULL,
            policy_json TEXT NOT NULL DEFAULT '{}',
            pin_hash    TEXT,
            PRIMARY KEY (tenant_id, user_id)
        );
        CREATE TABLE IF NOT EXISTS till_settings (
            tenant_id     TEXT PRIMARY KEY,
            settings_json TEXT NOT NULL
        );
    )sql");
}

std::vector<TillStaffStore::Member> TillStaffStore::staffOf(const std::string& tenantId)
{
    return members("", tenantId, "");
}

std::optional<TillStaffStore::Member> TillStaffStore::member(const std::string& tenantId, const std::string& userId)
{
    // The condition uses ?2, the parameter members() binds to the user id. A disabled user gives
    // nothing, as does an unknown one.
    auto found = members(" AND u.id = ?2", tenantId, userId);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

// Both staffOf() and member() read through here. The condition is joined into the SQL as it
// stands, so it must be fixed text, with values passed as parameters.
std::vector<TillStaffStore::Member> TillStaffStore::members(const std::string& condition, const std::string& tenantId,
    const std::string& userId)
{
    auto guard = database_.lock();
    // The LEFT JOIN keeps users without a till_staff row, and COALESCE gives them an empty policy.
    // Names sort without regard to ASCII case, and the id settles equal names so that the order is
    // stable.
    auto select = database_.prepare(
        "SELECT u.id, u.display_name, u.account_type, COALESCE(s.policy_json, '{}') FROM users u "
        "LEFT JOIN till_staff s ON s.tenant_id = u.tenant_id AND s.user_id = u.id "
        "WHERE u.tenant_id = ?1 AND u.disabled = 0"
        + condition + " ORDER BY u.display_name COLLATE NOCASE, u.id");
    select.bind(1, tenantId);
    // Without a condition the statement has no ?2 to bind.
    if (!condition.empty())
        select.bind(2, userId);
    std::vector<Member> found;
    while (select.step())
        found.push_back({select.text(0), select.text(1), select.text(2), Json::parse(select.text(3))});
    return found;
}

void TillStaffStore::setPolicy(const std::string& tenantId, const std::string& userId, const Json& policy)
{
    auto guard = database_.lock();
    // On conflict only policy_json is replaced, so a PIN hash already in the row survives a change
    // of policy.
    auto upsert = database_.prepare(
        "INSERT INTO till_staff (tenant_id, user_id, policy_json) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (tenant_id, user_id) DO UPDATE SET policy_json = excluded.policy_json");
    upsert.bind(1, tenantId).bind(2, userId).bind(3, policy.dump());
    upsert.step();
}

void TillStaffStore::setPinHash(const std::string& tenantId, const std::string& userId, const std::string& pinHash)
{
    auto guard = database_.lock();
    // The counterpart of setPolicy(): an existing policy stays, and a new row starts with the
    // default one.
    auto upsert = database_.prepare("INSERT INTO till_staff (tenant_id, user_id, pin_hash) VALUES (?1, ?2, ?3) "
                                    "ON CONFLICT (tenant_id, user_id) DO UPDATE SET pin_hash = excluded.pin_hash");
    upsert.bind(1, tenantId).bind(2, userId).bind(3, pinHash);
    upsert.step();
}

std::optional<std::string> TillStaffStore::pinHash(const std::string& tenantId, const std::string& userId)
{
    auto guard = database_.lock();
    auto select = database_.prepare("SELECT pin_hash FROM till_staff WHERE tenant_id = ?1 AND user_id = ?2");
    select.bind(1, tenantId).bind(2, userId);
    // A row made by setPolicy() alone has a NULL hash, which is answered like a missing row.
    if (!select.step() || select.isNull(0))
        return std::nullopt;
    return select.text(0);
}

void TillStaffStore::remove(const std::string& tenantId, const std::string& userId)
{
    auto guard = database_.lock();
    // Drops policy and PIN hash together. The user stays in users, so staffOf() goes on listing an
    // enabled one, now with an empty policy.
    auto erase = database_.prepare("DELETE FROM till_staff WHERE tenant_id = ?1 AND user_id = ?2");
    erase.bind(1, tenantId).bind(2, userId);
    erase.step();
}

bool TillStaffStore::hasEntry(const std::string& tenantId, const std::string& userId)
{
    auto guard = database_.lock();
    // Asks only whether the row exists; it may hold a policy, a PIN hash or both.
    auto select = database_.prepare("SELECT 1 FROM till_staff WHERE tenant_id = ?1 AND user_id = ?2");
    select.bind(1, tenantId).bind(2, userId);
    return select.step();
}

TillStaffStore::Json TillStaffStore::settings(const std::string& tenantId)
{
    auto guard = database_.lock();
    auto select = database_.prepare("SELECT settings_json FROM till_settings WHERE tenant_id = ?1");
    select.bind(1, tenantId);
    // A shop that has saved no settings gets an empty object, so callers need no separate case for
    // it.
    return select.step() ? Json::parse(select.text(0)) : Json::object();
}

void TillStaffStore::setSettings(const std::string& tenantId, const Json& settings)
{
    auto guard = database_.lock();
    // The new document replaces the old one whole; keys left out of it are gone.
    auto upsert = database_.prepare("INSERT INTO till_settings (tenant_id, settings_json) VALUES (?1, ?2) "
                                    "ON CONFLICT (tenant_id) DO UPDATE SET settings_json = excluded.settings_json");
    upsert.bind(1, tenantId).bind(2, settings.dump());
    upsert.step();
}

void TillStaffStore::clear()
{
    auto guard = database_.lock();
    database_.execute("DELETE FROM till_staff; DELETE FROM till_settings;");
}

} // namespace shop_backend
