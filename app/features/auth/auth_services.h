#pragma once

#include <memory>

#include "features/auth/session/password_reset_flow.h"
#include "features/auth/session/session_bootstrap.h"
#include "features/auth/session/session_services.h"
#include "features/auth/session/sign_in_flow.h"
#include "features/auth/session/sign_up_flow.h"
#include "screens/home/home_services.h"

namespace plugins {
class UrlLauncher;
}  // namespace plugins

// What the sign-in area's pages work with: the session's services and the system's
// link handling (null when the platform has none), and what the home screen they open needs. Every page gets the same ones, from
// the composition root; each attempt gets a flow of its own.
struct AuthServices {
  SessionServices session;
  plugins::UrlLauncher* urlLauncher = nullptr;
  // What other areas give the home screen a session opens into.
  HomeHooks homeHooks{};
  WhatsAppService* whatsapp = nullptr;
  std::shared_ptr<const OrderFormServices> orders{};
  HomeDevices homeDevices{};
  BackendLink* link = nullptr;

  HomeServices home() const {
    return HomeServices{session.api,         session.auth, session.session, session.currency, session.credentials,
                        urlLauncher,         homeHooks,    &session.firestore, whatsapp,
                        orders,              homeDevices,  link};
  }

  std::unique_ptr<SignInFlow> makeSignInFlow() const { return std::make_unique<SignInFlow>(session); }
  std::unique_ptr<SessionBootstrap> makeBootstrap() const { return std::make_unique<SessionBootstrap>(session); }
  std::unique_ptr<SignUpFlow> makeSignUpFlow() const {
    return std::make_unique<SignUpFlow>(session.auth, session.firestore);
  }
  std::unique_ptr<PasswordResetFlow> makePasswordResetFlow() const {
    return std::make_unique<PasswordResetFlow>(session.auth);
  }
};
