#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace shop_backend {

// Prepared statements kept for their next use by the same SQL text. Preparing is not
// free: a write's statement carries the code of every index over the table, and the
// list indexes make that long. A statement in use is out of the cache, so two uses of
// one text at once each get their own.
class StatementCache {
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A kept statement of `sql`, or nullptr.
    [[nodiscard]] sqlite3_stmt* take(std::string_view sql);
    // `statement` reset, for the next take() of `sql`; finalized when the cache is full.
    void keep(std::string_view sql, sqlite3_stmt* statement);

private:
    // Texts differ by the names clients sort by, so the cache must not grow without end.
    static constexpr std::size_t kMostKept = 256;

    std::mutex mutex_;
    std::multimap<std::string, sqlite3_stmt*, std::less<>> kept_;
};

} // namespace shop_backend
