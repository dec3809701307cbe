/*
 * Creates the tenants and users tables and adds rows to them, leaving a row whose id is already
 * taken as it was. Each method that touches the database holds its lock until it returns. A user
 * refers to a tenant by id, so tenants go in before their users.
 */
#include "account_store.h"

#include "database.h"

namespace shop_backend {

AccountStore::AccountStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    // A table that exists is kept as it is: a column or CHECK changed here does not reach an older
    // database file.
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
            password_hash TEXT
        );
    )sql");
}

bool AccountStore::addTenantIfMissing(const std::string& id, const std::string& name)
{
    auto guard = database_.lock();
    // RETURNING gives a row only when one was inserted, which tells a new tenant from a taken id.
    auto insert = database_.prepare("INSERT INTO tenants (id, name) VALUES (?1, ?2) ON CONFLICT (id) DO NOTHING "
                                    "RETURNING id");
    insert.bind(1, id).bind(2, name);
    return insert.step();
}

bool AccountStore::addUserIfMissing(const User& user)
{
    auto guard = database_.lock();
    // An empty email becomes NULL, which UNIQUE allows many times over. The conflict clause covers
    // id alone, so an email held by another id still fails the statement.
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

bool AccountStore::isAccountType(const std::string& text)
{
    // Must list the same values as the CHECK on users.account_type.
    return text == "owner" || text == "admin" || text == "staff";
}

} // namespace shop_backend
