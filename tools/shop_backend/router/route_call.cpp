/*
 * Gives handlers the path parameters and the session, and throws std::logic_error when one is
 * missing, because the route was then declared differently from what its handler expects.
 */
#include "route_call.h"

#include <stdexcept>

namespace shop_backend {

const std::string& RouteCall::parameter(std::string_view name) const
{
    const auto found = parameters.find(name);
    if (found == parameters.end())
        throw std::logic_error("the route's pattern has no part named " + std::string(name));
    return found->second;
}

const Session& RouteCall::caller() const
{
    if (!session)
        throw std::logic_error("a route without a token has no caller");
    return *session;
}

} // namespace shop_backend
