#pragma once

#include "answer.h"
#include "route_call.h"
#include "vendor_store.h"

#include <string>
#include <variant>

namespace shop_backend {

// The query parameters of the two supplier lists, read strictly: anything that does not
// read is the 400 refusal.
//   both        "page" from 1 (1 when absent), "limit" from 1 to 1000 (1000 when absent)
//   suppliers   "q": part of a name, number or address, in any ASCII letter case, taken as
//               written ("%" and "_" find themselves)
//   ledger      "type": "All" (as when absent), "Purchase" or "Payment"; "dateFrom" and
//               "dateTo": "yyyy-MM-dd", whole days of the backend's local time, both ends
//               counting
class VendorQuery {
public:
    struct Vendors {
        VendorStore::Window window;
        std::string needle; // lower case
    };
    struct Ledger {
        VendorStore::Window window;
        VendorStore::LedgerFilter filter;
    };

    [[nodiscard]] static std::variant<Vendors, Answer> vendors(const RouteCall::Query& query);
    [[nodiscard]] static std::variant<Ledger, Answer> ledger(const RouteCall::Query& query);
};

} // namespace shop_backend
