#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class AccountStore;
class AreaRegistry;
class InjectionRules;
class RequestLog;
class TokenStore;

// The /__test/ routes that tests use to steer the server; added only when the server
// was started with --test-control, and served without a token to loopback callers:
//   POST /__test/reset     forget injections, recorded requests and what every area
//                          registered for a reset; load the demo data again when it was
//                          loaded at start
//   POST /__test/inject    add an InjectionRules rule
//   GET  /__test/requests  the requests received so far
//   POST /__test/tokens    {"user_id", "tenant_id", "account_type", "name"} -> {"token"},
//                          adding the shop and the user when missing
class TestControl {
public:
    struct Parts {
        AreaRegistry& registry;
        RequestLog& requests;
        InjectionRules& injections;
        AccountStore& accounts;
        TokenStore& tokens;
    };

    // Adds the routes above and the "/__test/" group to the registry, when it has the
    // test control on.
    static void addTo(const Parts& parts);

    explicit TestControl(const Parts& parts);

    [[nodiscard]] Answer reset(const RouteCall& call) const;
    [[nodiscard]] Answer inject(const RouteCall& call) const;
    [[nodiscard]] Answer receivedRequests(const RouteCall& call) const;
    [[nodiscard]] Answer issueToken(const RouteCall& call) const;

private:
    Parts parts_;
};

} // namespace shop_backend
