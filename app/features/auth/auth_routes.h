#pragma once

#include "core/navigator.h"
#include "features/auth/auth_services.h"

class SignInScreen;
class SignUpScreen;

// The sign-in area's pages, each made by one factory, and the routes that open them.
namespace auth_pages {

QWidget* sessionGate(const AuthServices& services);
SignInScreen* signIn(const AuthServices& services);
SignUpScreen* signUp(const AuthServices& services);

}  // namespace auth_pages

void registerAuthRoutes(Navigator::RouteTable& table, const AuthServices& services);
