#pragma once

#include <QString>

#include <chrono>
#include <memory>

#include "auth_emulator.h"
#include "backend_process.h"
#include "default_firebase_app.h"
#include "rest_firebase_auth.h"

// Firebase's Authentication emulator, reset to its demo accounts; a shop_backend of its
// own serving Firestore's paths; a Firebase app of the build's project, which the
// emulator serves; and an Authentication service pointed at the emulator.
class EmulatedFirebase {
 public:
  explicit EmulatedFirebase(std::chrono::seconds refreshMargin = plugins::RestFirebaseAuth::kDefaultRefreshMargin);

  // A new account, signed in; fails the current test when sign-up fails.
  plugins::FirebaseUser signUp(const QString& email, const QString& password = QStringLiteral("secret-pass"));
  // The signed-in account's e-mail verified through the code the emulator sent.
  void verifySignedInEmail();
  // The HTTP status of an /api/ call of the backend with `token` as bearer.
  int apiStatus(const QString& path, const QString& token);

  AuthEmulator emulator;
  BackendProcess backend;
  std::shared_ptr<plugins::DefaultFirebaseApp> app = std::make_shared<plugins::DefaultFirebaseApp>();
  std::shared_ptr<plugins::RestFirebaseAuth> auth;

 private:
  HttpTestClient client_;
};
