#pragma once

#include "route.h"
#include "route_group.h"

#include <string>
#include <string_view>
#include <vector>

namespace shop_backend {

// The backend's table of routes. Areas add their routes and groups while the backend
// is built; afterwards it is only read, from every request thread.
class Router {
public:
    // What the table says about one request.
    struct Match {
        const RouteGroup* group = nullptr; // the group of the longest prefix, else the default group
        const Route* route = nullptr; // the route for the method, when there is one
        PathParameters parameters;
        // The methods of the most specific pattern that matches; empty when none does.
        std::vector<std::string> allowedMethods;
        // Who must call: the route's access; without a route for the method, the
        // pattern's access for any role; without a pattern, the group's.
        Access access = Access::open();
    };

    Router();

    // Throws std::logic_error when the method is already routed on the same pattern.
    void add(Route route);
    void addGroup(RouteGroup group);

    [[nodiscard]] Match match(std::string_view method, std::string_view path) const;

private:
    [[nodiscard]] const RouteGroup& groupOf(std::string_view path) const;

    std::vector<Route> routes_;
    std::vector<RouteGroup> groups_; // the first is the default group
};

} // namespace shop_backend
