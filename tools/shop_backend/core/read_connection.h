#pragma once

#include "sqlite_statement.h"
#include "statement_cache.h"

#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;

namespace shop_backend {

// A connection of its own for reads, beside the writes' (Database): it sees what is
// committed, never a write still running, and it needs no wait for one. Request threads
// share it, so a read holds lock() for the whole of its statement.
class ReadConnection {
public:
    explicit ReadConnection(const std::string& path);
    ~ReadConnection();
    ReadConnection(const ReadConnection&) = delete;
    ReadConnection& operator=(const ReadConnection&) = delete;

    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock();
    [[nodiscard]] SqliteStatement prepare(std::string_view sql);

private:
    sqlite3* connection_ = nullptr;
    std::recursive_mutex mutex_;
    // The connection closes once these are finalized (sqlite3_close_v2), after the destructor's body.
    StatementCache statements_;
};

} // namespace shop_backend
