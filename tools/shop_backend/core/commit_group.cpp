#include "commit_group.h"

#include "database.h"
#include "database_transaction.h"

#include <stdexcept>

namespace shop_backend {

CommitGroup::CommitGroup(Database& database)
    : database_(database)
{
}

void CommitGroup::run(const Write& write)
{
    Member self {write};
    {
        std::unique_lock lock(mutex_);
        waiting_.push_back(&self);
        changed_.wait(lock, [&] { return self.done || !leading_; });
        if (!self.done)
            leading_ = true;
    }
    if (!self.done)
        lead();
    if (self.error)
        std::rethrow_exception(self.error);
}

void CommitGroup::lead()
{
    std::vector<Member*> group;
    {
        // Writers that come while a reader holds the database join this group.
        auto guard = database_.lock();
        {
            std::scoped_lock lock(mutex_);
            group.swap(waiting_);
        }
        commit(group);
    }
    {
        std::scoped_lock lock(mutex_);
        for (Member* member : group)
            member->done = true;
        leading_ = false;
    }
    changed_.notify_all();
}

void CommitGroup::commit(const std::vector<Member*>& group)
{
    auto next = group.begin();
    while (next != group.end()) {
        const auto first = next;
        try {
            DatabaseTransaction shared(database_);
            while (next != group.end()) {
                attempt(**next++);
                // SQLite ends the whole transaction on some errors (a full disk, say): the
                // writes before lost their changes, and the next would commit on their own.
                if (!database_.inTransaction())
                    throw std::runtime_error("SQLite rolled back a transaction shared by several writes");
            }
            shared.commit();
        } catch (...) {
            // Before its first write, the transaction failed to begin: no later one would.
            if (next == first)
                next = group.end();
            for (auto member = first; member != next; ++member) {
                if (!(*member)->error)
                    (*member)->error = std::current_exception();
            }
        }
    }
}

void CommitGroup::attempt(Member& member)
{
    try {
        DatabaseTransaction own(database_);
        member.write(own);
    } catch (...) {
        member.error = std::current_exception();
    }
}

} // namespace shop_backend
