/*
 * Checks which page AuthWrapper shows for a stored session, for no session and for sign-ins
 * reported while it is open. Every case drives the real gate against one ShopFixture, which
 * supplies the services and the backend and is reset before each test. A case first arranges
 * settings, accounts or failing requests, then builds the gate, since the gate acts on what it
 * finds. Pages change asynchronously, so an expected page is polled for, while a change that must
 * not happen is given a fixed time to show itself.
 */
#include <QApplication>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "build_paths.h"
#include "features/auth/auth_wrapper.h"
#include "features/auth/session/session_credentials.h"
#include "features/auth/session/sign_in_flow.h"
#include "features/auth/sign_in_screen.h"
#include "l10n/localizer.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/home/home_screen.h"
#include "services/http/session_token.h"
#include "shop_fixture.h"
#include "stored_settings.h"
#include "test_entries.h"

class AuthWrapperTest : public QObject {
  Q_OBJECT

 public:
  // Only a reference is kept, so the fixture must outlive the test object.
  explicit AuthWrapperTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  void init() { fixture_.reset(); }

  void shouldShowTheSignInPageWithoutASession() {
    AuthWrapper gate(services());
    QTRY_VERIFY(qobject_cast<SignInScreen*>(gate.currentPage()));
    // Showing the sign-in page must leave nothing behind in the settings.
    QCOMPARE(SettingsStore::instance().keys(), QStringList());
  }

  void shouldReopenAStoredStaffSessionOffline() {
    store("uid", QStringLiteral("demo-staff"));
    store("user_id", QStringLiteral("demo-owner"));
    store("account_type", QStringLiteral("staff"));
    store("shopName", QStringLiteral("Lens Hub"));
    QCoro::waitFor(fixture_.vault.store(QString::fromLatin1(SessionCredentials::kVaultKey), QStringLiteral("kept")));
    // The requests for both the staff member's and the owner's record are dropped, so the home
    // page has to be built from the values stored above.
    fixture_.backend.inject({{"path", "/api/users/demo-staff"}, {"drop", true}});
    fixture_.backend.inject({{"path", "/api/users/demo-owner"}, {"drop", true}});

    AuthWrapper gate(services());

    QTRY_VERIFY(qobject_cast<HomeScreen*>(gate.currentPage()));
    const auto* home = qobject_cast<HomeScreen*>(gate.currentPage());
    QCOMPARE(home->shopName(), QStringLiteral("Lens Hub"));
    QCOMPARE(home->role(), QStringLiteral("staff"));
  }

  void shouldEndAStoredStaffSessionLinkedToNoShop() {
    // Signed in by an earlier run, which kept the staff member's token.
    const std::unique_ptr<SignInFlow> earlier = services().makeSignInFlow();
    // The sign-in has to succeed while the record is still linked to a shop; otherwise there would
    // be no stored session for the gate to end.
    QCOMPARE(QCoro::waitFor(earlier->signIn(QString::fromLatin1(ShopFixture::kStaffEmail),
                                            QString::fromLatin1(ShopFixture::kStaffPassword)))
                 .kind,
             SignInOutcome::Kind::StaffSignedIn);
    // Cleared before the gate is built, so that the gate cannot lean on a token left in memory by
    // the sign-in above.
    SessionToken::clear();
    // The value is the text "null" and not a JSON null, so the gate has to treat that word as no
    // shop too.
    fixture_.updateStaffRecord({{"parentId", "null"}});

    AuthWrapper gate(services());

    QTRY_VERIFY(qobject_cast<SignInScreen*>(gate.currentPage()));
    // The page alone would not prove the session ended: with these values left in place, the next
    // start would find it again.
    QVERIFY(!ShopFixture::stored(QStringLiteral("uid")));
    QVERIFY(!ShopFixture::stored(QStringLiteral("account_type")));
  }

  void shouldKeepAnUnverifiedOwnerOnTheSignInPage() {
    const QString email = QStringLiteral("unverified@gate.test");
    fixture_.signUpOwner(email, false);
    AuthWrapper gate(services());
    QTRY_VERIFY(qobject_cast<SignInScreen*>(gate.currentPage()));

    // This signs in at the provider directly, without the sign-in flow, so anything that happens
    // next is the gate's own reaction.
    QVERIFY(QCoro::waitFor(fixture_.auth->signInWithEmailAndPassword(
                               email, QString::fromLatin1(ShopFixture::kOwnerPassword)))
                .ok());
    // The sign-in page is already showing, so a check made at once would pass before the gate had
    // reacted. The wait gives a wrong page change time to happen.
    QTest::qWait(200);

    QVERIFY(qobject_cast<SignInScreen*>(gate.currentPage()));
    QCOMPARE(SettingsStore::instance().keys(), QStringList());
  }

  void shouldOpenTheSessionOfAVerifiedOwnerTheProviderReports() {
    const QString email = QStringLiteral("verified@gate.test");
    // The second argument is the only difference from the unverified case: the address counts as
    // verified, and the same provider sign-in must now lead to the home page.
    const QString uid = fixture_.signUpOwner(email, true);
    AuthWrapper gate(services());
    QTRY_VERIFY(qobject_cast<SignInScreen*>(gate.currentPage()));

    QVERIFY(QCoro::waitFor(fixture_.auth->signInWithEmailAndPassword(
                               email, QString::fromLatin1(ShopFixture::kOwnerPassword)))
                .ok());

    QTRY_VERIFY(qobject_cast<HomeScreen*>(gate.currentPage()));
    QCOMPARE(ShopFixture::stored(QStringLiteral("uid")), uid);
    QCOMPARE(ShopFixture::sessionFaults(), QStringList());
  }

  // The sign-in flow opens the owner's session itself; the gate must not open it a
  // second time when the provider reports the same owner in the middle of the flow.
  void shouldLeaveAnOwnerSigningInHereToTheSignInFlow() {
    const QString email = QStringLiteral("flow@gate.test");
    const QString uid = fixture_.signUpOwner(email, true);
    AuthWrapper gate(services());
    QTRY_VERIFY(qobject_cast<SignInScreen*>(gate.currentPage()));
    // Requests made by the sign-up and by the gate's start are dropped from the record, so the
    // count below covers the flow alone.
    fixture_.forgetRequestsSoFar();

    const std::unique_ptr<SignInFlow> flow = services().makeSignInFlow();
    const SignInOutcome outcome =
        QCoro::waitFor(flow->signIn(email, QString::fromLatin1(ShopFixture::kOwnerPassword)));
    QCOMPARE(outcome.kind, SignInOutcome::Kind::OwnerSignedIn);
    // Leaves time for a late second read to arrive, which the count would otherwise miss.
    QTest::qWait(300);

    // The flow runs here without the sign-in page, so nothing but the gate could have changed the
    // page.
    QVERIFY(qobject_cast<SignInScreen*>(gate.currentPage()));
    // A bootstrap would have read the owner's users document a second time.
    int documentReads = 0;
    for (const auto& request : fixture_.receivedRequests()) {
      const QString path = QString::fromStdString(request.value("path", std::string()));
      // The comparison adds 1 for a match and 0 otherwise. Only a GET whose path ends in this
      // owner's document counts, so writes to it and reads of other documents do not.
      documentReads += request.value("method", std::string()) == "GET" && path.endsWith(QStringLiteral("/documents/users/") + uid);
    }
    QCOMPARE(documentReads, 1);
    QCOMPARE(ShopFixture::sessionFaults(), QStringList());
  }

 private:
  // Each call wraps the services of the same fixture, so a gate and a flow made separately still
  // meet the same accounts.
  AuthServices services() { return AuthServices{fixture_.services()}; }

  ShopFixture& fixture_;
};

// The order of the locals matters: the private folders come first, so they are in place before the
// application or the fixture can touch user files. Destruction runs the other way, so the test
// goes before the fixture it refers to, and the folders go last.
ZZ_TEST_ENTRY(auth_wrapper_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
  ShopFixture fixture;
  AuthWrapperTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "auth_wrapper_test.moc"
