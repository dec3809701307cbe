#include "auth_error_codes_test.h"

#include <QTest>

#include "auth_error_codes.h"

void AuthErrorCodesTest::shouldMapServerMessagesToClientCodes_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("code");
  QTest::newRow("credentials") << "INVALID_LOGIN_CREDENTIALS" << "invalid-credential";
  QTest::newRow("unknown e-mail") << "EMAIL_NOT_FOUND" << "user-not-found";
  QTest::newRow("wrong password") << "INVALID_PASSWORD" << "wrong-password";
  QTest::newRow("disabled") << "USER_DISABLED" << "user-disabled";
  QTest::newRow("taken e-mail") << "EMAIL_EXISTS" << "email-already-in-use";
  QTest::newRow("weak with reason") << "WEAK_PASSWORD : Password should be at least 6 characters"
                                    << "weak-password";
  QTest::newRow("throttled") << "TOO_MANY_ATTEMPTS_TRY_LATER" << "too-many-requests";
  QTest::newRow("bad e-mail") << "INVALID_EMAIL" << "invalid-email";
  QTest::newRow("expired session") << "TOKEN_EXPIRED" << "user-token-expired";
  QTest::newRow("revoked refresh token") << "INVALID_REFRESH_TOKEN" << "invalid-user-token";
  QTest::newRow("lower case is not a code") << "email_exists" << "internal-error";
  QTest::newRow("unknown") << "SOMETHING_NEW" << "internal-error";
  QTest::newRow("empty") << "" << "internal-error";
}

void AuthErrorCodesTest::shouldMapServerMessagesToClientCodes() {
  QFETCH(QString, message);
  QFETCH(QString, code);
  QCOMPARE(plugins::AuthErrorCodes::fromServerMessage(message), code);
}
