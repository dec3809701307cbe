#pragma once

#include "answer.h"
#include "route_call.h"

#include <string>

namespace shop_backend {

class SerialStore;

// The serials of the caller's shop, as decimal texts, orders and repair jobs each
// counting on their own:
//   GET /api/serial/peek[?user_id=<shop>]            -> {"nextSerial": the next claim's}
//   GET /api/serial/next[?user_id=<shop>]            -> {"serial": this claim's}
//   GET /api/serial-repairing/peek[?user_id=<shop>]  -> {"nextSerial": the next claim's}
//   GET /api/serial-repairing/next[?user_id=<shop>]  -> {"nextSerial": this claim's}
// A claim uses its serial up; a peek changes nothing.
class SerialRoutes {
public:
    // `claimKey` names the claimed serial in the claim's answer.
    SerialRoutes(SerialStore& serials, std::string claimKey);

    [[nodiscard]] Answer peek(const RouteCall& call) const;
    [[nodiscard]] Answer claim(const RouteCall& call) const;
    // The demo shop's next serial follows its demo orders.
    void loadDemoCounter() const;

private:
    SerialStore& serials_;
    std::string claimKey_;
};

} // namespace shop_backend
