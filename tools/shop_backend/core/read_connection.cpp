#include "read_connection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace shop_backend {

ReadConnection::ReadConnection(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &connection_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string reason = connection_ ? sqlite3_errmsg(connection_) : "out of memory";
        sqlite3_close(connection_);
        throw std::runtime_error("cannot open database " + path + " for reading: " + reason);
    }
    // A read meets a lock only while the log starts over; it waits as the writes' connection does.
    sqlite3_busy_timeout(connection_, 5000);
}

ReadConnection::~ReadConnection()
{
    sqlite3_close_v2(connection_);
}

std::unique_lock<std::recursive_mutex> ReadConnection::lock()
{
    return std::unique_lock(mutex_);
}

SqliteStatement ReadConnection::prepare(std::string_view sql)
{
    return SqliteStatement(connection_, statements_, sql);
}

} // namespace shop_backend
