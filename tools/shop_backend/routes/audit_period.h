#pragma once

#include "answer.h"
#include "audit_store.h"
#include "route_call.h"

#include <chrono>
#include <variant>

namespace shop_backend {

// The records an audit read covers, from its query:
//   range          "today", "yesterday", "last7" (the six days before and the day itself),
//                  "month" (from the first of the month) or "custom"
//   as_of          the shop's present day ("yyyy-MM-dd") the ranges count back from;
//                  without it, the day it is now at the shop
//   tz_offset_min  the shop's offset from UTC in whole minutes, east positive, now; 0
//                  without it
//   from_offset_min, to_offset_min  the offset at the midnight that starts the period's
//                  first day and at the one that ends its last day, which differ when the
//                  clocks change between them; tz_offset_min for the one not given
//   from, to       the first and last day of a "custom" range, both included ("to"
//                  without it is "from"); ignored by the other ranges
//   staff_id       one person's records; "_unattributed" those that name nobody
//   terminal_id    one terminal's records
// A sale or shift counts on its business day; a booking or an event by the server time it
// reached the backend, the period's days made server times through each end's offset.
// Anything else is the 400 refusal.
class AuditPeriod {
public:
    [[nodiscard]] static std::variant<AuditStore::Scope, Answer> scopeOf(
        const RouteCall& call, std::chrono::system_clock::time_point now);
};

} // namespace shop_backend
