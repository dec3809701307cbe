#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace shop_backend {

// Copies the write-ahead log back into the database file on a thread and a connection of
// its own. SQLite does it on the connection whose commit filled the log, and with it the
// flushes to disk: a request then held the database for tens of milliseconds, and a replay
// of the outbox lost a third of its pace. A copy runs beside the writes (passive), so a
// write does not wait for it; only a log ten times past the threshold is copied by the
// writer (committed()).
class WalCheckpointer {
public:
    explicit WalCheckpointer(std::string path);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called on the `writer` after each of its commits with the pages the log holds;
    // starts a copy once they are many.
    void committed(sqlite3* writer, int logPages);

private:
    // SQLite's own threshold for a copy.
    static constexpr int kPagesBeforeCopy = 1000;
    static constexpr int kPagesCopiedByTheWriter = 10 * kPagesBeforeCopy;

    void run();
    void copy();
    bool open();

    const std::string path_;
    sqlite3* connection_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace shop_backend
