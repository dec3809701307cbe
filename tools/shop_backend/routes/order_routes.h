#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "answer.h"
#include "document_store.h"
#include "route_call.h"

namespace shop_backend {

class AccountStore;

// A shop's prescription orders (their list is the register's, see RegisterRoutes):
//   POST /api/prescriptions       a new order       -> 201 {"success", "id", "data"}
//   PUT  /api/prescriptions/<id>  merges the given fields into the order (a whole order
//        from the form, or a status with its balance from the register)
//                                                   -> 200 {"success", "id", "data"}; 404 for
//        an id the shop does not hold
//   PATCH /api/prescriptions/<id> the same
// An order that would break RecordSchemas::order (a customer name that is not blank,
// amounts that are numbers within bounds, ...) is refused with 422 and a "message"; one
// whose "serial" another order of the shop already carries, with 409 (code
// "DUPLICATE_SERIAL"). A staff member's order names them as its actor, as their sales do
// (CallerActor). The other order paths are plain documents.
class OrderRoutes {
public:
    OrderRoutes(DocumentStore& documents, AccountStore& accounts);

    [[nodiscard]] Answer create(const RouteCall& call) const;
    [[nodiscard]] Answer replace(const RouteCall& call) const;
    // The demo shop's orders, when it has none.
    void loadDemoOrders() const;

private:
    // The refusal when another order of the scope than `id` carries `fields`' serial.
    [[nodiscard]] std::optional<Answer> serialTaken(
        const DocumentStore::Scope& scope, const DocumentStore::Json& fields, const std::string& id) const;

    DocumentStore& documents_;
    AccountStore& accounts_;
    // A serial is checked and stored in one step, so two orders cannot take one at once.
    mutable std::mutex serials_;
};

} // namespace shop_backend
