/*
 * Makes the home screen and registers the route that opens it. The route reads the shop name and
 * role from the session at each opening, not at registration.
 */
#include "screens/home/home_routes.h"

#include "core/routes.h"
#include "screens/home/home_screen.h"
#include "services/session/session_state.h"

namespace home_pages {

HomeScreen* home(const HomeServices& services, const QString& shopName, const QString& role) {
  return new HomeScreen(services, shopName, role);
}

}  // namespace home_pages

void registerHomeRoutes(Navigator::RouteTable& table, const HomeServices& services) {
  table[routes::home] = [services] {
    return home_pages::home(services, services.session.shopName(), services.session.role());
  };
}
