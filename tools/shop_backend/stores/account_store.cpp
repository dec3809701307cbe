/*
 * Keeps shops and their users in two SQLite tables and answers lookups by id, by e-mail or by a
 * shop's owner. Each method takes the database lock before it prepares its statement, except the
 * two finders, which leave locking, reading and building the User to findWhere(). The writes end
 * in RETURNING, so whether step() yields a row tells the caller whether a row was added, changed
 * or removed. Changes to a user name both the shop and the user, so an id from another shop
 * matches nothing.
 */
#include "account_store.h"

#include "database.h"

namespace shop_backend {

AccountStore::AccountStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS tenants (
            id   TEXT PRIMARY KEY,
            name TEXT NOT NULL
        );
        CREATE TABLE IF NOT EXISTS users (
            id            TEXT PRIMARY KEY,
            tenant_id     TEXT NOT NULL REFERENCES tenants(id),
            email         TEXT UNIQUE,
            display_name  TEXT NOT NULL,
            account_type  TEXT NOT NULL CHECK (account_type IN ('owner', 'admin', 'staff')),
            password_hash TEXT,
            disabled      INTEGER NOT NULL DEFAULT 0
        );
    )sql");
    // CREATE TABLE IF NOT EXISTS leaves a table that is already there untouched, so a users table
    // made without this column gets it here. findWhere() selects the column by name and would fail
    // without it.
    if (!database_.hasColumn("users", "disabled"))
        database_.execute("ALTER TABLE users ADD COLUMN disabled INTEGER NOT NULL DEFAULT 0");
    // A shop's people are listed (the till's staff list) and its owner looked up by shop.
    database_.execute("CREATE INDEX IF NOT EXISTS users_by_tenant ON users (tenant_id, account_type)");
}

bool AccountStore::addTenantIfMissing(const std::string& id, const std::string& name)
{
    auto guard = database_.lock();
    // On a conflict DO NOTHING returns no row, so step() is true for a new shop and false for a
    // known one, whose name stays.
    auto insert = database_.prepare("INSERT INTO tenants (id, name) VALUES (?1, ?2) ON CONFLICT (id) DO NOTHING "
                                    "RETURNING id");
    insert.bind(1, id).bind(2, name);
    return insert.step();
}

bool AccountStore::addUserIfMissing(const User& user)
{
    auto guard = database_.lock();
    // An empty e-mail is stored as NULL, because UNIQUE lets many NULLs stand but only one ''. The
    // conflict clause covers the id alone: an e-mail already held by another id breaks the
    // constraint instead of answering false. The user's disabled flag is not written, so a new
    // account starts enabled by the column's default.
    auto insert = database_.prepare(
        "INSERT INTO users (id, tenant_id, email, display_name, account_type, password_hash) "
        "VALUES (?1, ?2, NULLIF(?3, ''), ?4, ?5, ?6) ON CONFLICT (id) DO NOTHING RETURNING id");
    insert.bind(1, user.id)
        .bind(2, user.tenantId)
        .bind(3, user.email)
        .bind(4, user.displayName)
        .bind(5, user.accountType)
        .bindNullable(6, user.passwordHash);
    return insert.step();
}

std::optional<AccountStore::User> AccountStore::findByEmail(const std::string& email)
{
    // Ordered so that two addresses differing only in case always give the same account.
    return findWhere("email = ?1 COLLATE NOCASE ORDER BY id LIMIT 1", email);
}

std::optional<AccountStore::User> AccountStore::findById(const std::string& id)
{
    return findWhere("id = ?1", id);
}

// The condition is pasted into the SQL as it stands, so it must be fixed text from this class, and
// anything that comes from a caller goes through `value`. It may carry its own ORDER BY and LIMIT,
// as findByEmail() does.
std::optional<AccountStore::User> AccountStore::findWhere(const std::string& condition, const std::string& value)
{
    auto guard = database_.lock();
    auto select = database_.prepare(
        "SELECT id, tenant_id, email, display_name, account_type, password_hash, disabled FROM users WHERE "
        + condition);
    select.bind(1, value);
    if (!select.step())
        return std::nullopt;
    // The columns are read by position in the order of User's fields, so the SELECT list and the
    // struct have to change together.
    return User {select.text(0), select.text(1), select.text(2), select.text(3), select.text(4),
        select.isNull(5) ? std::nullopt : std::optional(select.text(5)), select.integer(6) != 0};
}

bool AccountStore::setDisabled(const std::string& tenantId, const std::string& userId, bool disabled)
{
    auto guard = database_.lock();
    // A matched row is returned even if the flag already had this value, so disabling an account
    // twice answers true both times.
    auto update = database_.prepare("UPDATE users SET disabled = ?3 WHERE tenant_id = ?1 AND id = ?2 RETURNING id");
    update.bind(1, tenantId).bind(2, userId).bind(3, std::int64_t {disabled ? 1 : 0});
    return update.step();
}

bool AccountStore::setPasswordHash(const std::string& tenantId, const std::string& userId,
    const std::string& passwordHash)
{
    auto guard = database_.lock();
    auto update
        = database_.prepare("UPDATE users SET password_hash = ?3 WHERE tenant_id = ?1 AND id = ?2 RETURNING id");
    update.bind(1, tenantId).bind(2, userId).bind(3, passwordHash);
    return update.step();
}

bool AccountStore::remove(const std::string& tenantId, const std::string& userId)
{
    auto guard = database_.lock();
    auto erase = database_.prepare("DELETE FROM users WHERE tenant_id = ?1 AND id = ?2 RETURNING id");
    erase.bind(1, tenantId).bind(2, userId);
    return erase.step();
}

// A type outside the table's CHECK list makes the statement fail, which is not the same as the
// false given for an unknown user.
bool AccountStore::setAccountType(const std::string& tenantId, const std::string& userId,
    const std::string& accountType)
{
    auto guard = database_.lock();
    auto update
        = database_.prepare("UPDATE users SET account_type = ?3 WHERE tenant_id = ?1 AND id = ?2 RETURNING id");
    update.bind(1, tenantId).bind(2, userId).bind(3, accountType);
    return update.step();
}

std::optional<std::string> AccountStore::ownerOf(const std::string& tenantId)
{
    auto guard = database_.lock();
    // The table does not limit a shop to one owner; with several, the lowest id in text order is
    // answered each time.
    auto select = database_.prepare(
        "SELECT id FROM users WHERE tenant_id = ?1 AND account_type = 'owner' ORDER BY id LIMIT 1");
    select.bind(1, tenantId);
    if (!select.step())
        return std::nullopt;
    return select.text(0);
}

bool AccountStore::isAccountType(const std::string& text)
{
    // The same three words stand in the CHECK on users.account_type, so a new type has to be added
    // in both places. The comparison is exact: "Owner" is refused.
    return text == "owner" || text == "admin" || text == "staff";
}

} // namespace shop_backend
