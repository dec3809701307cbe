#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class SerialStore;

// The order serials of the caller's shop, as decimal texts:
//   GET /api/serial/peek[?user_id=<shop>]  -> {"nextSerial": the serial the next claim gets}
//   GET /api/serial/next[?user_id=<shop>]  -> {"serial": the serial this claim got}
// A claim uses its serial up; a peek changes nothing.
class SerialRoutes {
public:
    explicit SerialRoutes(SerialStore& serials);

    [[nodiscard]] Answer peek(const RouteCall& call) const;
    [[nodiscard]] Answer claim(const RouteCall& call) const;
    // The demo shop's next serial follows its demo orders.
    void loadDemoCounter() const;

private:
    SerialStore& serials_;
};

} // namespace shop_backend
