#include "screens/home/home_routes.h"

#include "core/routes.h"
#include "screens/home/home_screen.h"
#include "services/session/session_state.h"

namespace home_pages {

HomeScreen* home(const QString& shopName, const QString& role) { return new HomeScreen(shopName, role); }

}  // namespace home_pages

void registerHomeRoutes(Navigator::RouteTable& table, const HomeServices& services) {
  SessionState* session = &services.session;
  table[routes::home] = [session] { return home_pages::home(session->shopName(), session->role()); };
}
