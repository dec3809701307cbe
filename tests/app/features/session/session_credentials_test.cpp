/*
 * Checks how SessionCredentials moves a bearer between the vault, Firebase's sign-in and
 * SessionToken. A second SessionCredentials on the same vault plays the restarted program, so
 * whatever it restores can only have come from the vault.
 */
#include "session_credentials_test.h"

#include <qcoro/qcorotask.h>

#include <QtTest>
#include <chrono>

#include "features/auth/session/session_credentials.h"
#include "services/http/session_token.h"
#include "shop_fixture.h"

using namespace std::chrono_literals;

SessionCredentialsTest::SessionCredentialsTest(ShopFixture& fixture) : fixture_(fixture) {}

void SessionCredentialsTest::init() { fixture_.reset(); }

void SessionCredentialsTest::shouldGiveAStaffTokenBackAfterARestart() {
  const QString token =
      fixture_.backend.createToken(QStringLiteral("demo-staff"), QString::fromLatin1(ShopFixture::kDemoShop),
                                   QStringLiteral("staff"));
  QCoro::waitFor(fixture_.credentials->useStaffToken(token));
  SessionToken::clear();

  SessionCredentials restarted(*fixture_.auth, fixture_.vault);
  QVERIFY(QCoro::waitFor(restarted.restoreStaffToken()));

  QCOMPARE(SessionToken::current(), token);
  // A 200 shows that the restored token still works at the backend, beyond being the same text.
  QCOMPARE(fixture_.apiStatus(QStringLiteral("/api/users/demo-staff"), SessionToken::current()), 200);
}

void SessionCredentialsTest::shouldLeaveNoTokenAnywhereAfterForgetting() {
  QCoro::waitFor(fixture_.credentials->useStaffToken(QStringLiteral("staff-token")));

  QCoro::waitFor(fixture_.credentials->forget());

  QVERIFY(SessionToken::current().isEmpty());
  SessionCredentials restarted(*fixture_.auth, fixture_.vault);
  // Looks in the vault through a new object, since an empty bearer alone would not show that the
  // kept copy is gone.
  QVERIFY(!QCoro::waitFor(restarted.restoreStaffToken()));
  QVERIFY(SessionToken::current().isEmpty());
}

void SessionCredentialsTest::shouldKeepTheOwnersTokenFresh() {
  const QString email = QStringLiteral("fresh-owner@lens-hub.test");
  const QString uid = fixture_.signUpOwner(email, true);
  const QString password = QString::fromLatin1(ShopFixture::kOwnerPassword);
  QVERIFY(QCoro::waitFor(fixture_.auth->signInWithEmailAndPassword(email, password)).ok());
  // The short interval lets the renewal timer fire within the test.
  SessionCredentials credentials(*fixture_.auth, fixture_.vault, 20ms);

  QVERIFY(QCoro::waitFor(credentials.useOwnerToken()));
  const QString token = SessionToken::current();
  // The backend accepts the token but has no record for this new owner, hence 404; a refused token
  // would give 401.
  QCOMPARE(fixture_.apiStatus(QStringLiteral("/api/users/") + uid, token), 404);

  // Whatever replaces the bearer, the timer puts the owner's token back.
  SessionToken::set(QStringLiteral("stale"));
  QTRY_COMPARE(SessionToken::current(), token);

  QCoro::waitFor(credentials.forget());
  SessionToken::set(QStringLiteral("after-logout"));
  // At 20 ms an interval, 100 ms leaves room for about five renewals, so the bearer survives only
  // if forget() stopped the timer.
  QTest::qWait(100);
  QCOMPARE(SessionToken::current(), QStringLiteral("after-logout"));
}

void SessionCredentialsTest::shouldClearTheBearerWhenNoOwnerIsSignedIn() {
  SessionToken::set(QStringLiteral("left-over"));

  // A failed call must also clear the old bearer, or requests would go on under the previous
  // session.
  QVERIFY(!QCoro::waitFor(fixture_.credentials->useOwnerToken()));

  QVERIFY(SessionToken::current().isEmpty());
}
