#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class TerminalStore;

// The till terminal's own paths:
//   POST /api/device/register  {"user_id", "device_id"} -> {"success", "prefix"}; the shop
//                              is the caller's, and a body naming another shop is refused
//   GET  /api/pos/bootstrap    -> {"success", "me": {"is_manager"}, "last_terminal_seq",
//                              "last_z_seq"}; owners and admins manage the till
class TerminalRoutes {
public:
    explicit TerminalRoutes(TerminalStore& terminals);

    [[nodiscard]] Answer registerDevice(const RouteCall& call) const;
    [[nodiscard]] static Answer bootstrap(const RouteCall& call);

private:
    TerminalStore& terminals_;
};

} // namespace shop_backend
