#pragma once

#include "core/navigator.h"
#include "screens/home/home_services.h"

class HomeScreen;

// The home area's pages, each made by one factory, and the routes that open them.
namespace home_pages {

HomeScreen* home(const HomeServices& services, const QString& shopName, const QString& role);

}  // namespace home_pages

// "/home" opens the home screen of the session as it stands.
void registerHomeRoutes(Navigator::RouteTable& table, const HomeServices& services);
