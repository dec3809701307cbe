/*
 * Holds idle statements by their SQL text and owns them only while they are in the map: take()
 * removes one, keep() puts it back, and the destructor finalizes what is left.
 */
#include "statement_cache.h"

#include <sqlite3.h>

namespace shop_backend {

StatementCache::~StatementCache()
{
    for (const auto& [sql, statement] : kept_)
        sqlite3_finalize(statement);
}

sqlite3_stmt* StatementCache::take(std::string_view sql)
{
    const std::lock_guard lock(mutex_);
    const auto found = kept_.find(sql);
    if (found == kept_.end())
        return nullptr;
    sqlite3_stmt* statement = found->second;
    kept_.erase(found);
    return statement;
}

void StatementCache::keep(std::string_view sql, sqlite3_stmt* statement)
{
    // A reset leaves the bindings in place, so they are cleared too, or the next use could run
    // with old values.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const std::lock_guard lock(mutex_);
    if (kept_.size() >= kMostKept) {
        sqlite3_finalize(statement);
        return;
    }
    kept_.emplace(std::string(sql), statement);
}

} // namespace shop_backend
