/*
 * Finds the route for a method and path by choosing the most specific matching pattern first and
 * the method second. A path can therefore be known while its method is not, and the match then
 * still lists the methods allowed there. The match points into the router's own lists, so the
 * router must outlive it.
 */
#include "router.h"

#include <stdexcept>

namespace shop_backend {

Router::Router()
{
    // The empty prefix fits every path, so groupOf always has a group to return.
    groups_.push_back({"", backendRefusal, Access::open()});
}

void Router::add(Route route)
{
    for (const Route& existing : routes_) {
        if (existing.method == route.method && existing.pattern.text() == route.pattern.text())
            throw std::logic_error(route.method + ' ' + route.pattern.text() + " is routed twice");
    }
    routes_.push_back(std::move(route));
}

void Router::addGroup(RouteGroup group)
{
    groups_.push_back(std::move(group));
}

Router::Match Router::match(std::string_view method, std::string_view path) const
{
    Match match;
    match.group = &groupOf(path);
    const PathPattern* best = nullptr;
    for (const Route& route : routes_) {
        auto parameters = route.pattern.match(path);
        if (!parameters)
            continue;
        if (best && best->text() != route.pattern.text()) {
            if (!route.pattern.isMoreSpecificThan(*best))
                continue;
            // Drops what a less specific pattern collected. With GET "/users/:id" and POST
            // "/users/me", a GET of "/users/me" finds no route and only POST allowed.
            match.route = nullptr;
            match.allowedMethods.clear();
        }
        if (!best || best->text() != route.pattern.text()) {
            best = &route.pattern;
            match.parameters = std::move(*parameters);
            // Stands until a route with the right method is found, so a wrong method is judged by
            // the kind of access, not by role.
            match.access = route.access.anyRole();
        }
        match.allowedMethods.push_back(route.method);
        if (route.method == method) {
            match.route = &route;
            match.access = route.access;
        }
    }
    if (!best)
        match.access = match.group->unmatched;
    return match;
}

const RouteGroup& Router::groupOf(std::string_view path) const
{
    const RouteGroup* found = &groups_.front();
    for (const RouteGroup& group : groups_) {
        // The longest prefix wins; between equal ones, the group added first.
        if (path.starts_with(group.prefix) && group.prefix.size() > found->prefix.size())
            found = &group;
    }
    return *found;
}

} // namespace shop_backend
