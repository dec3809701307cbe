#pragma once

#include "sqlite_statement.h"
#include "statement_cache.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;

namespace shop_backend {

class ReadConnection;
class WalCheckpointer;

// The SQLite connection of the server's requests (another copies its log,
// WalCheckpointer; another reads committed rows, ReadConnection). Request threads share
// it, so every store holds lock() for the whole of one operation; that also makes each
// operation atomic with respect to the others. The lock is re-entrant: a write holds it
// for the whole request (DatabaseTransaction, CommitGroup) while the stores it calls take
// it again. Since nothing reaches the connection without it, the connection goes without
// SQLite's own mutex: a statement is made after the lock is taken, so that it is done and
// given back before the lock goes, and nothing lets the lock go early.
class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock();
    // For reads of committed rows that need not wait for the write running: on a
    // connection of their own, or on this one for a database in memory, which no other
    // connection sees. Hold lockCommitted() while the statement is in use.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lockCommitted();
    [[nodiscard]] SqliteStatement prepareCommitted(std::string_view sql);

    // For fixed SQL text without values (schema, pragmas).
    void execute(std::string_view sql);
    [[nodiscard]] SqliteStatement prepare(std::string_view sql);
    [[nodiscard]] std::int64_t lastInsertRowId() const;
    // Whether a transaction is open: SQLite ends one itself on some errors.
    [[nodiscard]] bool inTransaction() const;
    // For schema changes of files that an earlier version wrote.
    [[nodiscard]] bool hasColumn(std::string_view table, std::string_view column);

private:
    static int logWritten(void* database, sqlite3* connection, const char* name, int logPages);

    sqlite3* connection_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::unique_ptr<ReadConnection> reads_;
    std::recursive_mutex mutex_;
    // The connection closes once these are finalized (sqlite3_close_v2), after the destructor's body.
    StatementCache statements_;
};

} // namespace shop_backend
