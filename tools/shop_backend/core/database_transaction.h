#pragma once

#include <mutex>

namespace shop_backend {

class Database;

// All or nothing of what the stores write while it is open, holding the database's lock
// throughout so that no other request's statements land inside it. Inside another one it
// is a part of that one: its commit keeps its changes until the outer one ends, its
// rollback undoes only its own. Ended without commit(), it rolls back.
class DatabaseTransaction {
public:
    explicit DatabaseTransaction(Database& database);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

    void commit();
    void rollback();

private:
    Database& database_;
    std::unique_lock<std::recursive_mutex> guard_;
    bool open_ = true;
};

} // namespace shop_backend
