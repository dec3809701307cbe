/*
 * Drives SessionBootstrap through the ways a start can go and checks the profile it answers, the
 * settings keys it leaves and the bearer held in SessionToken. A test first lays down what an
 * earlier run would have left (stored keys, a vault entry, a staff or owner sign-in), then runs
 * the bootstrap and compares. The settings store and SessionToken are shared by the whole process,
 * so init() resets the fixture before it builds a bootstrap on the fixture's services. Two tests
 * build a bootstrap of their own, because they swap one of those services for another.
 */
#include "session_bootstrap_test.h"

#include "logged_bearer.h"

#include <qcoro/qcorotask.h>

#include <QScopeGuard>
#include <QTcpSocket>
#include <QtTest>
#include <array>
#include <chrono>

#include "features/auth/session/sign_in_flow.h"
#include "json_qtest.h"
#include "log_capture.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "shop_fixture.h"
#include "stored_settings.h"
#include "stopped_backend.h"

using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;


}  // namespace


SessionBootstrapTest::SessionBootstrapTest(ShopFixture& fixture) : fixture_(fixture) {}

void SessionBootstrapTest::init() {
  fixture_.reset();
  bootstrap_ = std::make_unique<SessionBootstrap>(fixture_.services());
}

// QtTest calls this after every test and data row, failed ones too, so bootstrap_ is gone before
// the next init() resets the fixture.
void SessionBootstrapTest::cleanup() { bootstrap_.reset(); }

void SessionBootstrapTest::signInStaffEarlier() {
  SignInFlow flow(fixture_.services());
  QCOMPARE(QCoro::waitFor(flow.signIn(kDemoStaffEmail, kDemoStaffPassword)).kind, SignInOutcome::Kind::StaffSignedIn);
  // Only the bearer in memory goes; the settings keys and the vault entry stay. A token seen later
  // in the test must therefore have come from the vault.
  SessionToken::clear();
}

std::optional<SessionProfile> SessionBootstrapTest::run(std::optional<plugins::FirebaseUser> user) {
  // waitFor() spins an event loop until the coroutine ends, which lets the test slots stay
  // ordinary functions. An empty user stands for a start at which Firebase has nobody signed in.
  return QCoro::waitFor(bootstrap_->run(std::move(user)));
}

plugins::FirebaseUser SessionBootstrapTest::signInOwner(const QString& email) {
  fixture_.signUpOwner(email, true);
  const auto signedIn = QCoro::waitFor(
      fixture_.auth->signInWithEmailAndPassword(email, QString::fromLatin1(ShopFixture::kOwnerPassword)));
  // A refused sign-in gives a default-constructed user, so the calling test's own checks have to
  // notice it.
  return signedIn.ok() ? signedIn.value() : plugins::FirebaseUser{};
}

void SessionBootstrapTest::endUnansweredReads() {
  // Takes the queued connections one by one until the server answers null. abort() drops a
  // connection at once, which fails the read waiting on it, and deleteLater() leaves the deletion
  // to the event loop.
  while (QTcpSocket* connection = silentServer_.nextPendingConnection()) {
    connection->abort();
    connection->deleteLater();
  }
  // Refused from now on, the read's retry ends with a network error at once.
  silentServer_.close();
  // Keeps events running so that the failed read, its retry and the deferred deletions are handled
  // before the caller destroys its Firestore.
  QTest::qWait(200);
}

void SessionBootstrapTest::shouldOpenNothingWithoutAUserOrAStoredSession() {
  // A shop name alone is not a session: no user id or account type goes with it.
  store("shopName", QStringLiteral("Lens Hub"));

  QCOMPARE(run(std::nullopt).has_value(), false);

  // Compares the whole key list, so the run may neither add a key nor remove the one that was
  // there.
  QCOMPARE(SettingsStore::instance().keys(), QStringList{QStringLiteral("shopName")});
}

void SessionBootstrapTest::shouldOpenAStoredStaffSessionOffline_data() {
  QTest::addColumn<QString>("storedShopName");
  QTest::addColumn<QString>("expectedShopName");
  QTest::addColumn<QString>("expectedStoredName");
  QTest::newRow("stored shop name") << QStringLiteral("Lens Hub") << QStringLiteral("Lens Hub")
                                    << QStringLiteral("Lens Hub");
  // The placeholder is shown, never stored: documents keep the shop service's default.
  QTest::newRow("none stored") << QString() << QStringLiteral("Staff Account") << QStringLiteral("<absent>");
}

void SessionBootstrapTest::shouldOpenAStoredStaffSessionOffline() {
  QFETCH(QString, storedShopName);
  QFETCH(QString, expectedShopName);
  QFETCH(QString, expectedStoredName);
  // These three keys describe the staff session: who is signed in, the shop they belong to, and
  // the kind of account. The shop id in user_id comes back below as the profile's branchId.
  store("uid", QStringLiteral("demo-staff"));
  store("user_id", QStringLiteral("demo-owner"));
  store("account_type", QStringLiteral("staff"));
  if (!storedShopName.isEmpty()) {
    // Only this spelling is written, yet the test expects the name under shopName as well, so the
    // bootstrap has to fill in the twin key.
    store("shop_name", storedShopName);
  }
  // Without a kept token the bootstrap would answer nothing, as
  // shouldSignInAgainWhenNoSignInIsKept() shows. The text itself does not matter here, since
  // neither read gets an answer.
  QCoro::waitFor(fixture_.vault.store(QString::fromLatin1(SessionCredentials::kVaultKey), QStringLiteral("kept")));
  // The backend is out of reach and nothing was cached.
  fixture_.backend.inject({{"path", "/api/users/demo-staff"}, {"drop", true}});
  // The shop's own record is a second read, so it needs a fault of its own beside the staff
  // member's.
  fixture_.backend.inject({{"path", "/api/users/demo-owner"}, {"drop", true}});
  LogCapture log;

  const std::optional<SessionProfile> profile = run(std::nullopt);

  QVERIFY(profile);
  QCOMPARE(profile->shopName, expectedShopName);
  QCOMPARE(profile->role, QStringLiteral("staff"));
  QCOMPARE(profile->uid, QStringLiteral("demo-staff"));
  QCOMPARE(profile->branchId, QStringLiteral("demo-owner"));
  QVERIFY(log.mentions(QStringLiteral("SQL Silent Session Error (Offline Mode): ")));
  QCOMPARE(stored("shopName"), expectedStoredName);
  QCOMPARE(stored("shop_name"), expectedStoredName);
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
}

// No credential store kept the staff token (nor a Firebase sign-in): every request would
// be refused, so the sign-in page comes instead of the stored session.
void SessionBootstrapTest::shouldSignInAgainWhenNoSignInIsKept() {
  // The same keys as in the offline test, but with nothing in the vault.
  store("uid", QStringLiteral("demo-staff"));
  store("user_id", QStringLiteral("demo-owner"));
  store("account_type", QStringLiteral("staff"));

  QVERIFY(!run(std::nullopt));
  // No read at all shows that the bootstrap decides from the vault before it turns to the backend.
  QCOMPARE(fixture_.requestsTo("GET", QStringLiteral("/api/users/demo-staff")).size(), std::size_t{0});
}

void SessionBootstrapTest::shouldRefreshAStoredStaffSessionWithItsKeptToken() {
  signInStaffEarlier();
  // Read before the run, so the header below is compared with the token the earlier sign-in kept.
  const QString keptToken =
      QCoro::waitFor(fixture_.vault.load(QString::fromLatin1(SessionCredentials::kVaultKey))).value_or(QString());
  // Differs from the backend's name on purpose; if the refresh were skipped, this text would reach
  // the profile.
  store("shopName", QStringLiteral("Renamed Elsewhere"));
  LogCapture log;

  const std::optional<SessionProfile> profile = run(std::nullopt);

  QVERIFY(profile);
  QVERIFY(log.contains(QStringLiteral("📡 Hot Reload / Sync: Refreshing profile variables from SQL Server...")));
  const Json reads = fixture_.requestsTo("GET", QStringLiteral("/api/users/demo-staff"));
  // The requests of the earlier sign-in are not left out, so this one read is the total for both
  // the sign-in and the run.
  QCOMPARE(reads.size(), std::size_t{1});
  QCOMPARE(reads[0]["headers"].value("authorization", std::string()), loggedBearer(keptToken));
  // The shop's record answered, so its name replaces the stored one.
  QCOMPARE(profile->shopName, QStringLiteral("Demo Optics"));
  QCOMPARE(profile->role, QStringLiteral("staff"));
  QCOMPARE(stored("actor_name"), QStringLiteral("Demo Staff"));
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
}

void SessionBootstrapTest::shouldEndAStaffSessionTheBackendLinksToNoShop() {
  signInStaffEarlier();
  // This is the four-letter text "null", not a JSON null. It must count as no shop at all rather
  // than as a shop with that id.
  fixture_.updateStaffRecord({{"parentId", "null"}});
  LogCapture log;

  QCOMPARE(run(std::nullopt).has_value(), false);

  QVERIFY(log.contains(QStringLiteral("⚠️ Staff account demo-staff is not linked to a shop; ending session.")));
  // If one of these stayed behind, the next start could take it for part of a session. The key is
  // passed as the message so that a failure names it.
  for (const char* key : {"uid", "user_id", "owner_id", "account_type", "staff_permissions"}) {
    QVERIFY2(!ShopFixture::stored(QString::fromLatin1(key)), key);
  }
  // The run had a kept token to work with, so ending the session has to empty the bearer as well
  // as the keys.
  QVERIFY(SessionToken::current().isEmpty());
}

void SessionBootstrapTest::shouldBindStaffToTheFirstShopIdThatIsNotNullText() {
  signInStaffEarlier();
  // The parentId is passed over as null text and owner_id is taken next, so branchId, user_id and
  // owner_id all become "branch-2". With parentId alone, as in the test before, the session ends
  // instead.
  fixture_.updateStaffRecord({{"parentId", "null"}, {"owner_id", "branch-2"}});

  const std::optional<SessionProfile> profile = run(std::nullopt);

  QVERIFY(profile);
  QCOMPARE(profile->branchId, QStringLiteral("branch-2"));
  QCOMPARE(stored("user_id"), QStringLiteral("branch-2"));
  QCOMPARE(stored("owner_id"), QStringLiteral("branch-2"));
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
}

void SessionBootstrapTest::shouldReadTheSamePermissionsFromTextAndObject_data() {
  QTest::addColumn<bool>("asText");
  QTest::newRow("object") << false;
  QTest::newRow("JSON text") << true;
}

void SessionBootstrapTest::shouldReadTheSamePermissionsFromTextAndObject() {
  QFETCH(bool, asText);
  signInStaffEarlier();
  const Json permissions{{"repairs", true}, {"stock", false}};
  const Json subscription{{"permissions", permissions}, {"joiningDate", "2026-02-01"}};
  // Wrapping the dumped text in Json sends it as one JSON string, while the other row sends a
  // nested object. Both arms of the choice must be Json for the expression to have one type.
  fixture_.updateStaffRecord({{"subscription", asText ? Json(subscription.dump()) : subscription}});

  QVERIFY(run(std::nullopt));

  // Parsing the stored text first makes this a comparison of values, so spacing in the text does
  // not matter.
  QCOMPARE(Json::parse(stored("staff_permissions").toStdString()), permissions);
}

void SessionBootstrapTest::shouldOpenAnOwnerWhoseUsersDocumentCannotBeRead_data() {
  QTest::addColumn<QString>("storedShopName");
  QTest::addColumn<QString>("expectedShopName");
  QTest::addColumn<QString>("expectedStoredName");
  QTest::newRow("stored shop name") << QStringLiteral("Lens Hub") << QStringLiteral("Lens Hub")
                                    << QStringLiteral("Lens Hub");
  // As with staff, the fallback name shows in the profile while the settings store goes on without
  // one.
  QTest::newRow("none stored") << QString() << QStringLiteral("Zelvano Zoduza") << QStringLiteral("<absent>");
}

void SessionBootstrapTest::shouldOpenAnOwnerWhoseUsersDocumentCannotBeRead() {
  QFETCH(QString, storedShopName);
  QFETCH(QString, expectedShopName);
  QFETCH(QString, expectedStoredName);
  // The sign-in uses the fixture's working services; only the Firestore made below is silent.
  const plugins::FirebaseUser owner = signInOwner(QStringLiteral("silent-doc@lens-hub.test"));
  if (!storedShopName.isEmpty()) {
    store("shopName", storedShopName);
  }
  // No port is given, so the system picks a free one, which is then read back for the emulator
  // address.
  QVERIFY(silentServer_.listen(QHostAddress::LocalHost));
  const QByteArray emulatorHost = qgetenv("FIRESTORE_EMULATOR_HOST");
  // The silent address is in force only while silentFirestore is constructed and is put back on
  // the next step, so whatever reads the variable later finds the fixture's own address.
  qputenv("FIRESTORE_EMULATOR_HOST", QStringLiteral("127.0.0.1:%1").arg(silentServer_.serverPort()).toUtf8());
  plugins::RestFirestore silentFirestore(fixture_.app, fixture_.auth);
  qputenv("FIRESTORE_EMULATOR_HOST", emulatorHost);
  SessionServices services = fixture_.services();
  // Every service is the fixture's except Firestore, so an unread users document is the only thing
  // wrong with this start.
  SessionBootstrap bootstrap({services.api, services.auth, silentFirestore, services.session, services.currency,
                              services.credentials},
                             {2000ms, 200ms});
  LogCapture log;

  const std::optional<SessionProfile> profile = QCoro::waitFor(bootstrap.run(owner));

  QVERIFY(profile);
  QVERIFY(log.mentions(QStringLiteral("Firestore fetch notice (likely offline): ")));
  QCOMPARE(profile->shopName, expectedShopName);
  QCOMPARE(profile->role, QStringLiteral("owner"));
  QCOMPARE(stored("uid"), owner.uid);
  QCOMPARE(stored("shopName"), expectedStoredName);
  QCOMPARE(stored("shop_name"), expectedStoredName);
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
  // silentFirestore is local and goes when this function returns, so its pending read has to be
  // ended first.
  endUnansweredReads();
}

void SessionBootstrapTest::shouldMoveTheOwnerToTheRecordsBranch() {
  const plugins::FirebaseUser owner = signInOwner(QStringLiteral("branch-owner@lens-hub.test"));
  // Two records form a chain: the owner's own record names branch-9, and the record with that id
  // holds the shop name and currency. The profile should therefore read "Branch Nine" and not the
  // "Lens Hub" of the users document.
  fixture_.createRecord(owner.uid,
                        {{"id", owner.uid.toStdString()}, {"account_type", "owner"}, {"branch_id", "branch-9"}});
  fixture_.createRecord(owner.uid, {{"id", "branch-9"}, {"shop_name", "Branch Nine"}, {"currency", "SAR"}});
  const Json usersDocument{{"shopName", "Lens Hub"}, {"email", owner.email.toStdString()}};
  QVERIFY(QCoro::waitFor(fixture_.firestore->setDocument(QStringLiteral("users"), owner.uid, usersDocument, false)).ok());

  const std::optional<SessionProfile> profile = run(owner);

  QVERIFY(profile);
  QCOMPARE(profile->branchId, QStringLiteral("branch-9"));
  QCOMPARE(profile->shopName, QStringLiteral("Branch Nine"));
  QCOMPARE(stored("user_id"), QStringLiteral("branch-9"));
  QCOMPARE(stored("owner_id"), QStringLiteral("branch-9"));
  // Only the shop ids move to the branch; uid still names the account that signed in.
  QCOMPARE(stored("uid"), owner.uid);
  QCOMPARE(fixture_.currency->currency(), QStringLiteral("SAR"));
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
  const auto document = QCoro::waitFor(fixture_.firestore->getDocument(QStringLiteral("users"), owner.uid));
  QVERIFY(document.ok() && document.value());
  QCOMPARE((*document.value()).value("account_type", std::string()), std::string("owner"));
  QCOMPARE((*document.value()).value("branch_id", std::string()), std::string("branch-9"));
  // The account type and branch were added to the document while its own shopName survived, so the
  // write merges and does not replace.
  QCOMPARE((*document.value()).value("shopName", std::string()), std::string("Lens Hub"));
}

void SessionBootstrapTest::shouldGiveAnOwnerStartedOfflineATokenWhenTheNetworkReturns() {
  const plugins::FirebaseUser owner = signInOwner(QStringLiteral("offline-owner@lens-hub.test"));
  // This first run, with everything in reach, leaves the stored session that the later start
  // opens.
  QVERIFY(run(owner));
  // The next start, with neither the backend nor Firebase in reach: Firebase keeps the
  // sign-in (its refresh token in the credential store) but cannot look the account up.
  SessionToken::clear();
  // A second Authentication on the same app plays the restarted program, and it has to find the
  // kept sign-in by itself.
  plugins::RestFirebaseAuth restarted(fixture_.app);
  SessionCredentials credentials(restarted, fixture_.vault);
  // As the composition root does.
  fixture_.api->renewBearerWith([&credentials] { return credentials.renewMissingOwnerToken(); });
  // Held in an optional so that reset() can end the outage halfway through the test.
  std::optional<StoppedBackend> backendDown(std::in_place, fixture_.backend);
  fixture_.firebaseRelay.stopListening();
  bool settled = false;
  std::optional<plugins::FirebaseUser> restoredUser;
  const int listener = restarted.addAuthStateListener([&](const std::optional<plugins::FirebaseUser>& user) {
    settled = true;
    restoredUser = user;
  });
  // A failed check returns early, so the clean-up sits in a guard. The listener and the renewal
  // callback refer to locals declared above, and the guard is destroyed before them.
  const auto restore = qScopeGuard([&] {
    restarted.removeAuthStateListener(listener);
    fixture_.api->renewBearerWith({});
    fixture_.firebaseRelay.listenAgain();
  });
  QTRY_VERIFY(settled);
  QVERIFY(!restoredUser);
  // No user but a kept sign-in is what separates an owner who is offline from one who signed out.
  QVERIFY(restarted.holdsSignIn());
  SessionBootstrap bootstrap({*fixture_.api, restarted, *fixture_.firestore, *fixture_.session, *fixture_.currency,
                              credentials});
  QVERIFY(QCoro::waitFor(bootstrap.run(std::nullopt)));
  QVERIFY(SessionToken::current().isEmpty());

  backendDown.reset();
  fixture_.firebaseRelay.listenAgain();
  // Two requests at once: the second waits for the token the first asked for.
  const QString path = QStringLiteral("/api/users/") + owner.uid;
  // A QCoro task starts running as soon as it is called, so both requests are under way before the
  // first is waited for.
  QCoro::Task<ApiResult> first = fixture_.api->getLive(path);
  QCoro::Task<ApiResult> second = fixture_.api->getLive(path);
  const std::array<ApiResult, 2> answers{QCoro::waitFor(std::move(first)), QCoro::waitFor(std::move(second))};

  for (const ApiResult& answer : answers) {
    // Only a 401 fails the test; a 404 for an owner without a record, for example, would pass.
    QVERIFY2(answer.ok() || answer.error().status != 401, qPrintable(answer.ok() ? QString() : answer.error().message));
  }
  QVERIFY(!SessionToken::current().isEmpty());
  QVERIFY(fixture_.apiStatus(QStringLiteral("/api/users/") + owner.uid, SessionToken::current()) != 401);
}
