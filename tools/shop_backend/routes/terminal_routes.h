#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class ShiftStore;
class TerminalStore;
class TillSales;
class TillStaffStore;

// The till terminal's own paths:
//   POST /api/device/register  {"user_id", "device_id"} -> {"success", "prefix"}; the shop
//                              is the caller's, and a body naming another shop is refused
//   GET  /api/pos/bootstrap?user_id&terminal_id -> {"success", "me": {"staff_id",
//                              "is_manager"}, "settings", "staff": [{"staff_id", "name",
//                              "role", "policy"}], "terminal": {"id", "label",
//                              "number", "last_terminal_seq", "last_z_seq"}, "open_shift"}
//   PUT  /api/pos/terminals/:id {"user_id", "label"} -> {"success", "terminal"}; managers only
// The terminal must be registered with the caller's shop. Owners, admins and approvers
// manage the till; anyone else registers at most five new terminals in a day, after
// which a new one answers 429 "TOO_MANY_TERMINALS".
class TerminalRoutes {
public:
    struct Stores {
        TerminalStore& terminals;
        TillStaffStore& staff;
        ShiftStore& shifts;
        const TillSales& sales;
    };

    explicit TerminalRoutes(const Stores& stores);

    [[nodiscard]] Answer registerDevice(const RouteCall& call) const;
    [[nodiscard]] Answer bootstrap(const RouteCall& call) const;
    [[nodiscard]] Answer relabel(const RouteCall& call) const;

private:
    [[nodiscard]] bool managesTheTill(const RouteCall& call) const;
    [[nodiscard]] nlohmann::ordered_json staffList(const std::string& tenantId) const;
    [[nodiscard]] nlohmann::ordered_json terminal(const std::string& tenantId, const std::string& terminalId) const;

    Stores stores_;
};

} // namespace shop_backend
