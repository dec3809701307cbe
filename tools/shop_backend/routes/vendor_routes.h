#pragma once

#include "answer.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace shop_backend {

class DocumentStore;
class VendorStore;

// The suppliers of the caller's shop and their ledgers (see VendorQuery for the lists'
// parameters). Ids are texts; a supplier or entry of another shop is not found (404).
//   GET    /api/vendors                 {"success", "data", "total"}
//   POST   /api/vendors                 {"user_id", "name", "contact_number", "address",
//          "opening_balance"}: a name that is not blank, an opening balance from 0;
//          "current_balance" starts at it
//   DELETE /api/vendors/:id             409 while the supplier has entries
//   GET    /api/vendors/:id/ledger      {"success", "data", "total"}, newest first
//   POST   /api/vendors/ledger          {"user_id", "vendor_id", "serial", "transaction_type",
//          "amount", "tracking_id", "description"}: "Purchase" raises the supplier's
//          balance by the amount, "Payment" lowers it; the amount above 0 in minor units.
//          Staff who reach it only through the order form post what the order form does:
//          a "Purchase" whose "serial" is an order's of the shop (else 403, or 422 for a
//          serial of no order), once for each order (else 409 "ENTRY_EXISTS")
//   DELETE /api/vendors/ledger/:id      moves the balance back
// Money is answered in currency units and kept in minor units, rounded half away from zero.
// A body that breaks its RecordSchemas record is refused with 422.
class VendorRoutes {
public:
    VendorRoutes(VendorStore& store, DocumentStore& documents);

    [[nodiscard]] Answer list(const RouteCall& call) const;
    [[nodiscard]] Answer create(const RouteCall& call) const;
    [[nodiscard]] Answer remove(const RouteCall& call) const;
    [[nodiscard]] Answer ledger(const RouteCall& call) const;
    [[nodiscard]] Answer addEntry(const RouteCall& call) const;
    [[nodiscard]] Answer removeEntry(const RouteCall& call) const;

private:
    // Why an entry that the order form alone lets the caller post may not be kept.
    [[nodiscard]] std::optional<Answer> refuseOrderFormEntry(const RouteCall& call, const nlohmann::ordered_json& body) const;

    VendorStore& store_;
    DocumentStore& documents_;
};

} // namespace shop_backend
