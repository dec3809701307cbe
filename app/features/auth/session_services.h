#pragma once

#include <memory>

#include "features/auth/session/session_bootstrap.h"
#include "features/auth/session/sign_in_flow.h"

class ApiService;
class CurrencyProvider;
class SessionCredentials;

namespace plugins {
class FirebaseAuth;
class Firestore;
}  // namespace plugins

// What the session pages work with; the root view owns the currency and the
// credentials, the platform the rest. Every page of the navigator gets the same ones.
struct SessionServices {
  ApiService& api;
  plugins::FirebaseAuth& auth;
  plugins::Firestore& firestore;
  CurrencyProvider& currency;
  SessionCredentials& credentials;

  std::unique_ptr<SignInFlow> makeSignInFlow() const {
    return std::make_unique<SignInFlow>(api, auth, firestore, currency, credentials);
  }
  std::unique_ptr<SessionBootstrap> makeBootstrap() const {
    return std::make_unique<SessionBootstrap>(api, auth, firestore, currency, credentials);
  }
};
