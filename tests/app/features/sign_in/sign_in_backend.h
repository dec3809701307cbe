#pragma once

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "backend_process.h"
#include "default_firebase_app.h"
#include "features/auth/session/session_credentials.h"
#include "features/auth/session/sign_in_flow.h"
#include "plugins/credential_vault.h"
#include "rest_firebase_auth.h"
#include "rest_firestore.h"
#include "screens/state/currency_provider.h"

// A shop_backend with its demo shop, serving the shop's REST paths and the Firebase
// emulators, and everything a sign-in flow needs pointed at it. Made once per test
// executable, because the shared REST client keeps the backend's URL it first saw.
class SignInBackend {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr const char* kStaffEmail = "staff@demo-optics.test";
  static constexpr const char* kStaffPassword = "demo-staff-pass";

  SignInBackend();

  BackendProcess& backend() { return *backend_; }

  // Demo data only, nobody signed in, no settings.
  void reset();
  std::unique_ptr<SignInFlow> makeFlow();
  // A new Firebase account whose e-mail is not verified, signed out again.
  void addUnverifiedOwner(const QString& email, const QString& password);
  // The out-of-band e-mails sent so far: [{"email", "requestType", "oobCode"}].
  Json oobCodes();
  // The requests the backend received for `path`, oldest first.
  Json requestsTo(const QString& path);

 private:
  QTemporaryDir dataFolder_;
  std::unique_ptr<BackendProcess> backend_;
  std::shared_ptr<plugins::DefaultFirebaseApp> app_ = std::make_shared<plugins::DefaultFirebaseApp>();
  std::shared_ptr<plugins::RestFirebaseAuth> auth_;
  std::shared_ptr<plugins::RestFirestore> firestore_;
  plugins::CredentialVault vault_;
  std::unique_ptr<SessionCredentials> credentials_;
  std::unique_ptr<CurrencyProvider> currency_;
  HttpTestClient client_;
};
