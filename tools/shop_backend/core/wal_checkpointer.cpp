#include "wal_checkpointer.h"

#include <pthread.h>
#include <signal.h>
#include <sqlite3.h>

#include <iostream>
#include <utility>

namespace shop_backend {

WalCheckpointer::WalCheckpointer(std::string path)
    : path_(std::move(path))
{
    // The thread takes no signals, which may come before the server's watcher blocks them
    // (ShutdownSignals): one taken here would end the server without its clean stop.
    sigset_t all;
    sigfillset(&all);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &all, &before);
    thread_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close_v2(connection_);
}

void WalCheckpointer::committed(sqlite3* writer, int logPages)
{
    if (logPages < kPagesBeforeCopy)
        return;
    // The log starts again from its beginning only once a copy has caught up with it, which
    // the thread's copies never do under writes that never pause: the writer then copies
    // the rest itself, without waking the thread, whose copy would keep it out.
    if (logPages >= kPagesCopiedByTheWriter) {
        sqlite3_wal_checkpoint_v2(writer, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        due_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stopping_; });
        if (stopping_)
            return;
        due_ = false;
        lock.unlock();
        copy();
        lock.lock();
    }
}

void WalCheckpointer::copy()
{
    // Opened on first use: a database held in memory has no log and never gets here.
    if (!connection_ && !open())
        return;
    // A failed copy is tried again after a later commit; the log only grows meanwhile.
    sqlite3_wal_checkpoint_v2(connection_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

bool WalCheckpointer::open()
{
    if (sqlite3_open_v2(path_.c_str(), &connection_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::cerr << ("shop_backend: cannot open the database to copy its log: "
            + std::string(sqlite3_errmsg(connection_)) + '\n');
        sqlite3_close_v2(connection_);
        connection_ = nullptr;
        return false;
    }
    // A connection learns that the file keeps a log when it first reads it; until then a
    // copy does nothing. The header's user version is read without the schema, which
    // "PRAGMA journal_mode" parses whole: every index and trigger.
    sqlite3_exec(connection_, "PRAGMA user_version", nullptr, nullptr, nullptr);
    return true;
}

} // namespace shop_backend
