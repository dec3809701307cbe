#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class AccountStore;
class DocumentStore;
class ShiftBook;

// A shop's repair jobs as the repair form and its pages write and read them:
//   POST /api/repairing        stores the body as sent, when it keeps RecordSchemas::repair
//        (else 422) and no other job of the shop carries its serial (ShopSerials, else 409
//        "DUPLICATE_SERIAL") -> 201 {"success", "id", "data": the stored document}
//   GET  /api/repairing/stats  -> 200 {"success", "todayCount", "todayAmount", "recent"}:
//        the jobs created today (server local date), their "total_amount" summed, and the
//        ten newest of them
//   GET  /api/repairing/<id>   -> 200 the record itself, unwrapped; 404 when unknown
// Records are read as the register reads them (RegisterRecord). A "user_id" naming
// another shop is refused with 403. A staff member's job names them as its actor, as
// their sales do (CallerActor). The advance of a job the till stamped with its shift is
// booked into that shift's drawer (ShiftBook).
class RepairRoutes {
public:
    RepairRoutes(DocumentStore& documents, AccountStore& accounts, const ShiftBook& book);

    [[nodiscard]] Answer create(const RouteCall& call) const;
    [[nodiscard]] Answer stats(const RouteCall& call) const;
    [[nodiscard]] Answer find(const RouteCall& call) const;

private:
    DocumentStore& documents_;
    AccountStore& accounts_;
    const ShiftBook& book_;
};

} // namespace shop_backend
