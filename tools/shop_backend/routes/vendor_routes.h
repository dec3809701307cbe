#pragma once

#include "answer.h"
#include "list_step.h"
#include "route_call.h"

namespace shop_backend {

class DocumentStore;

// The suppliers of the caller's shop, beyond plain documents:
//   GET  /api/vendors?user_id=&q=&page=&limit=  -> {"success", "data", "pageInfo", "total"};
//        each vendor carries its "id" as text; "q" finds a name, phone or city (see ListStep)
//   POST /api/vendors/ledger  {"user_id", "vendor_id", "serial", "transaction_type", "amount",
//        "tracking_id", "description"}: one entry in the ledger of a supplier of the shop;
//        a "vendor_id" the shop does not hold is 404; an entry breaking
//        RecordSchemas::ledgerEntry is 422
class VendorRoutes {
public:
    explicit VendorRoutes(DocumentStore& documents);

    [[nodiscard]] Answer list(const RouteCall& call) const;
    [[nodiscard]] Answer addLedgerEntry(const RouteCall& call) const;

private:
    DocumentStore& documents_;
    ListStep list_;
};

} // namespace shop_backend
