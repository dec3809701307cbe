#pragma once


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
// whose "serial" another order of the shop already carries (ShopSerials), with 409 (code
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
    DocumentStore& documents_;
    AccountStore& accounts_;
};

} // namespace shop_backend
