#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace shop_backend {

class Database;
class DatabaseTransaction;

// Writes that come while another write holds the database share one commit: the first
// writer to find none at work runs every write then waiting, each in a savepoint of its
// own inside one transaction, and commits them together. Each commit of a sale wrote
// some 25 pages of the log, most of them the same pages (the ends of the same indexes),
// and a replay of the outbox spent a third of its time there.
//
// Each write still ends on its own: it commits or rolls back its savepoint, and one that
// throws undoes only its own changes. Its caller returns only once the shared commit is
// done, and when that fails every write of the group fails with its error, as it would
// alone. The database stays locked from the group's first write to its commit, so no
// other request reads a write before it is committed.
class CommitGroup {
public:
    // Ends the savepoint it is given (commit() or rollback()); left open, it rolls back.
    using Write = std::function<void(DatabaseTransaction&)>;

    explicit CommitGroup(Database& database);
    CommitGroup(const CommitGroup&) = delete;
    CommitGroup& operator=(const CommitGroup&) = delete;

    // Runs `write` on this thread or on the thread of another writer, and returns once its
    // changes are committed; throws what the write threw, or the error of the commit.
    void run(const Write& write);

private:
    struct Member {
        const Write& write;
        std::exception_ptr error = nullptr;
        bool done = false;
    };

    void lead();
    void commit(const std::vector<Member*>& group);
    void attempt(Member& member);

    Database& database_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Member*> waiting_;
    bool leading_ = false;
};

} // namespace shop_backend
