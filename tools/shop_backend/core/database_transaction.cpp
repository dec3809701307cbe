#include "database_transaction.h"

#include "database.h"

namespace shop_backend {

// A savepoint, unlike BEGIN, nests; the outermost one begins and ends the transaction.
DatabaseTransaction::DatabaseTransaction(Database& database)
    : database_(database)
    , guard_(database.lock())
{
    database_.execute("SAVEPOINT request");
}

DatabaseTransaction::~DatabaseTransaction()
{
    if (!open_)
        return;
    try {
        rollback();
    } catch (...) {
        // Only a connection that already failed gets here; nothing more can be undone.
    }
}

void DatabaseTransaction::commit()
{
    database_.execute("RELEASE request");
    open_ = false;
}

void DatabaseTransaction::rollback()
{
    open_ = false;
    database_.execute("ROLLBACK TO request; RELEASE request");
}

} // namespace shop_backend
