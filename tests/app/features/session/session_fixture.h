#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "backend_process.h"
#include "default_firebase_app.h"
#include "features/auth/session/session_credentials.h"
#include "features/auth/session/sign_in_flow.h"
#include "http_test_client.h"
#include "plugins/credential_vault.h"
#include "rest_firebase_auth.h"
#include "rest_firestore.h"
#include "screens/state/currency_provider.h"
#include "services/http/api_service.h"
#include "services/session/session_state.h"

// Everything the session code and the sign-in and sign-up screens talk to, real and on
// loopback: a shop_backend with the demo shop, serving the REST paths and the Firebase
// emulator paths; Authentication and Firestore pointed at it and provided to the screens
// that look them up; a REST client and a currency holder on it; and a settings store in
// a folder of its own. Made once per test program, after the program has pointed the
// per-user folders at one of its own, because the settings store keeps the folder it
// first saw.
class SessionFixture {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr const char* kDemoShop = "demo-owner";
  static constexpr const char* kDemoOwner = "demo-owner";
  static constexpr const char* kStaffEmail = "staff@demo-optics.test";
  static constexpr const char* kStaffPassword = "demo-staff-pass";
  static constexpr const char* kOwnerPassword = "owner-pass-1";

  SessionFixture();
  ~SessionFixture();

  // A fresh backend, settings store, sign-in state and currency holder for each test,
  // and this fixture's Authentication and Firestore provided again in case a test
  // provided others.
  void reset();
  // This fixture's services as the session's flows take them; valid until the next reset().
  SessionServices services();
  // A sign-in flow on this fixture's services, as the sign-in screen makes one per attempt;
  // valid until the next reset().
  std::unique_ptr<SignInFlow> makeSignInFlow();

  // A new owner account in Firebase Authentication, signed out again; answers its id.
  QString signUpOwner(const QString& email, bool verified);
  // The demo staff member's user record, changed as another terminal would change it.
  void updateStaffRecord(const Json& members);
  // A user record in the shop of `tenantOwner`, as that owner's other terminal writes it.
  void createRecord(const QString& tenantOwner, const Json& record);
  Json findRecord(const QString& tenantOwner, const QString& id);

  // From now on, the three below leave out the requests received so far: those of a
  // test's own setting up.
  void forgetRequestsSoFar();
  Json receivedRequests();
  // The requests the backend received with this method and path, oldest first.
  Json requestsTo(const QByteArray& method, const QString& path);
  // Whether any request reached the Firebase Authentication paths.
  bool contactedFirebase();
  // The status of a GET of an /api/ path with `token` as the bearer.
  int apiStatus(const QString& path, const QString& token);
  // The out-of-band e-mails sent since the last reset: [{"email", "requestType", "oobCode"}].
  Json oobCodes();

  // What the settings store holds for `key`; nothing when absent.
  static std::optional<QString> stored(const QString& key);
  // Where the stored session breaks the rule that twin keys hold the same value and
  // every key of a complete session is there; empty when it keeps it.
  static QStringList sessionFaults();

  BackendProcess backend{QStringList{QStringLiteral("--seed-demo")}};
  std::shared_ptr<plugins::DefaultFirebaseApp> app = std::make_shared<plugins::DefaultFirebaseApp>();
  std::shared_ptr<plugins::RestFirebaseAuth> auth;
  std::shared_ptr<plugins::RestFirestore> firestore;
  std::unique_ptr<ApiService> api;
  std::unique_ptr<SessionState> session;
  std::unique_ptr<CurrencyProvider> currency;
  plugins::CredentialVault vault;
  std::unique_ptr<SessionCredentials> credentials;

 private:
  HttpTestClient::Headers ownerHeaders(const QString& tenantOwner);
  void provideServices();

  HttpTestClient client_;
  std::size_t requestsForgotten_ = 0;
};
