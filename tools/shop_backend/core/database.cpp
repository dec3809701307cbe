#include "database.h"

#include "read_connection.h"
#include "wal_checkpointer.h"

#include <sqlite3.h>

#include <stdexcept>

namespace shop_backend {

Database::Database(const std::string& path)
    : checkpointer_(std::make_unique<WalCheckpointer>(path))
{
    // Without SQLite's own mutex, which a report reading 200,000 rows took at each value:
    // every use of the connection holds lock() (see the class).
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &connection_, flags, nullptr) != SQLITE_OK) {
        const std::string reason = connection_ ? sqlite3_errmsg(connection_) : "out of memory";
        sqlite3_close(connection_);
        throw std::runtime_error("cannot open database " + path + ": " + reason);
    }
    // Another process may hold the file for a moment; WAL lets it read while we write.
    sqlite3_busy_timeout(connection_, 5000);
    execute("PRAGMA journal_mode = WAL");
    // Each commit need not wait for the disk: a crash of this process still loses nothing.
    execute("PRAGMA synchronous = NORMAL");
    // In place of SQLite's copy of the log after the commit that filled it.
    sqlite3_wal_hook(connection_, &Database::logWritten, this);
    execute("PRAGMA foreign_keys = ON");
    // Temporary files in memory: every write opened, wrote and removed one under
    // /var/tmp while it held the database, about a third of the time a sale held it.
    execute("PRAGMA temp_store = MEMORY");
    // A list page walks an index of its whole collection; kept in memory (64 MB at most)
    // rather than read from the file on each request.
    execute("PRAGMA cache_size = -65536");
    if (path != ":memory:" && !path.empty())
        reads_ = std::make_unique<ReadConnection>(path);
}

Database::~Database()
{
    // Closed last, this connection copies what is left of the log and removes it.
    reads_.reset();
    checkpointer_.reset();
    sqlite3_close_v2(connection_);
}

int Database::logWritten(void* database, sqlite3* connection, const char*, int logPages)
{
    static_cast<Database*>(database)->checkpointer_->committed(connection, logPages);
    return SQLITE_OK;
}

std::unique_lock<std::recursive_mutex> Database::lock()
{
    return std::unique_lock(mutex_);
}

std::unique_lock<std::recursive_mutex> Database::lockCommitted()
{
    return reads_ ? reads_->lock() : lock();
}

SqliteStatement Database::prepareCommitted(std::string_view sql)
{
    return reads_ ? reads_->prepare(sql) : prepare(sql);
}

void Database::execute(std::string_view sql)
{
    char* error = nullptr;
    if (sqlite3_exec(connection_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQLite: " + reason);
    }
}

SqliteStatement Database::prepare(std::string_view sql)
{
    return SqliteStatement(connection_, statements_, sql);
}

bool Database::hasColumn(std::string_view table, std::string_view column)
{
    auto columns = prepare("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
    columns.bind(1, table).bind(2, column);
    return columns.step();
}

std::int64_t Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(connection_);
}

bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(connection_) == 0;
}

} // namespace shop_backend
