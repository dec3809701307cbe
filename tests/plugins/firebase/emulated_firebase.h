#pragma once

#include <QString>

#include <chrono>
#include <memory>

#include "backend_process.h"
#include "default_firebase_app.h"
#include "rest_firebase_auth.h"

// A shop_backend of its own serving the Firebase emulator paths, a Firebase app of a
// project used by no other fixture, and an Authentication service pointed at the
// backend through the emulator host variables.
class EmulatedFirebase {
 public:
  explicit EmulatedFirebase(std::chrono::seconds refreshMargin = plugins::RestFirebaseAuth::kDefaultRefreshMargin);

  // A new account, signed in; fails the current test when sign-up fails.
  plugins::FirebaseUser signUp(const QString& email, const QString& password = QStringLiteral("secret-pass"));
  void markVerified(const QString& email);
  // The out-of-band e-mails sent so far: [{"email", "requestType", "oobCode"}].
  nlohmann::ordered_json oobCodes();
  // The HTTP status of an /api/ call of the backend with `token` as bearer.
  int apiStatus(const QString& path, const QString& token);

  BackendProcess backend;
  std::shared_ptr<plugins::DefaultFirebaseApp> app = std::make_shared<plugins::DefaultFirebaseApp>();
  std::shared_ptr<plugins::RestFirebaseAuth> auth;

 private:
  HttpTestClient client_;
};
