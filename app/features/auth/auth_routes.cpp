/*
 * Builds the sign-in area's pages and enters a factory for each in the navigator's table. The
 * factories and the flow makers capture AuthServices by value, so that pages and flows can be made
 * long after the caller's copy is gone; the objects its pointers lead to must still outlive them.
 */
#include "features/auth/auth_routes.h"

#include "core/routes.h"
#include "features/auth/auth_wrapper.h"
#include "features/auth/sign_in_screen.h"
#include "features/auth/sign_up_screen.h"

namespace auth_pages {

QWidget* sessionGate(const AuthServices& services) { return new AuthWrapper(services); }

SignInScreen* signIn(const AuthServices& services) {
  return new SignInScreen({[services] { return services.makeSignInFlow(); },
                           [services] { return services.makePasswordResetFlow(); }},
                          services.urlLauncher);
}

SignUpScreen* signUp(const AuthServices& services) {
  return new SignUpScreen([services] { return services.makeSignUpFlow(); });
}

}  // namespace auth_pages

void registerAuthRoutes(Navigator::RouteTable& table, const AuthServices& services) {
  table[routes::sessionGate] = [services] { return auth_pages::sessionGate(services); };
  table[routes::signIn] = [services] { return auth_pages::signIn(services); };
  table[routes::signUp] = [services] { return auth_pages::signUp(services); };
}
