#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "auth_emulator.h"
#include "backend_process.h"
#include "counting_relay.h"
#include "default_firebase_app.h"
#include "fake_connectivity.h"
#include "features/auth/session/session_credentials.h"
#include "features/auth/session/session_services.h"
#include "features/auth/session/sign_in_flow.h"
#include "http_test_client.h"
#include "plugins/credential_vault.h"
#include "private_user_folders.h"
#include "rest_firebase_auth.h"
#include "rest_firestore.h"
#include "screens/state/currency_provider.h"
#include "services/http/api_service.h"
#include "services/session/session_state.h"

// Everything the application's services, session and screens talk to in a test, real
// and on loopback: per-user folders of the program's own, a shop_backend with the demo
// shop serving the REST paths and Firestore's, Firebase's Authentication emulator (with
// a relay in front that tells whether anything asked it), Authentication and Firestore
// pointed at them, a REST client on the backend, the session state, currency and
// credentials the composition root would own, and a network switch. Made once per test
// program, before anything opens the settings store or the shared REST client, which
// keep the folder and backend they first saw.
class ShopFixture {
 public:
  using Json = nlohmann::ordered_json;

  // The demo shop the backend is seeded with.
  static constexpr const char* kDemoShop = "demo-owner";
  static constexpr const char* kDemoOwner = "demo-owner";
  static constexpr const char* kStaffEmail = "staff@demo-optics.test";
  static constexpr const char* kStaffPassword = "demo-staff-pass";
  static constexpr const char* kOwnerPassword = "owner-pass-1";
  // The shop, owner and terminal of signIn().
  static constexpr const char* kShop = "shop-1";
  static constexpr const char* kUser = "owner-1";
  static constexpr const char* kTerminal = "terminal-1";

  ShopFixture();
  ~ShopFixture();

  // The start of each test: the process-wide state put back (TestHarness), nobody
  // signed in anywhere, an empty backend but for the demo shop, a network, and fresh
  // session state and currency.
  void reset();
  // The settings a sign-in of kUser into kShop on kTerminal leaves, and its token.
  void signIn();
  const QString& token() const { return token_; }
  // A new token of kUser in kShop that the backend has revoked, as a logout does.
  QString revokedToken();
  FakeConnectivity& network() { return *network_; }
  std::shared_ptr<FakeConnectivity> sharedNetwork() const { return network_; }

  // This fixture's services as the session's flows take them; valid until the next reset().
  SessionServices services();
  // A sign-in flow on this fixture's services, as the sign-in screen makes one per attempt;
  // valid until the next reset().
  std::unique_ptr<SignInFlow> makeSignInFlow();

  // A new owner account in Firebase Authentication, signed out again, its e-mail verified
  // through the emulator's code when asked; answers its id.
  QString signUpOwner(const QString& email, bool verified);
  // The demo staff member's user record, changed as an older writer may have left it (past
  // the rules the REST paths keep).
  void updateStaffRecord(const Json& members);
  // A user record in the shop of `tenantOwner`, as that owner's other terminal writes it.
  void createRecord(const QString& tenantOwner, const Json& record);
  Json findRecord(const QString& tenantOwner, const QString& id);

  // From now on, the requests below leave out the ones received so far: those of a
  // test's own setting up.
  void forgetRequestsSoFar();
  Json receivedRequests();
  // The requests the backend received for `path`, and with `method` too, oldest first.
  Json requestsTo(const QString& path);
  Json requestsTo(const QByteArray& method, const QString& path);
  // Whether anything reached Firebase Authentication since the last reset or
  // forgetRequestsSoFar().
  bool contactedFirebase();
  // The status of a GET of an /api/ path with `token` as the bearer.
  int apiStatus(const QString& path, const QString& token);
  // The e-mails Firebase Authentication sent since the last reset: [{"email", "requestType", "oobCode"}].
  Json oobCodes();

  // What the settings store holds for `key`; nothing when absent.
  static std::optional<QString> stored(const QString& key);
  // Where the stored session breaks the rule that twin keys hold the same value and
  // every key of a complete session is there; empty when it keeps it.
  static QStringList sessionFaults();
  // The outbox and the dead letters, oldest first, and the cached answer of a cache key
  // (URL, "_", parameters), as the local database holds them.
  static std::vector<Json> outbox();
  static std::vector<Json> deadLetters();
  static std::optional<QString> cachedAnswer(const QString& key);
  // Puts an entry into the outbox as an earlier build's settings file held it: it moves
  // into the database at the outbox's next use.
  static void putInOutbox(const Json& entry);
  // An outbox entry of kShop for `path` on the backend; by default a sale of 1.
  Json entryFor(const QString& path, const QString& id, const Json& body = Json{{"amount", 1}}) const;

  // First, so that everything below opens its files in the program's own folders.
  PrivateUserFolders folders;
  BackendProcess backend{QStringList{QStringLiteral("--seed-demo")}};
  AuthEmulator emulator;
  CountingRelay firebaseRelay{emulator.host()};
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

  std::shared_ptr<FakeConnectivity> network_ = std::make_shared<FakeConnectivity>();
  QString token_;
  HttpTestClient client_;
  std::size_t requestsForgotten_ = 0;
  qint64 firebaseBytesForgotten_ = 0;
};
