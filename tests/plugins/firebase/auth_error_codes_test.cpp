/*
 * Checks how an error text from the authentication server becomes a client code and a sentence fit
 * for users. Each row holds the server's message with the code and sentence expected for it, and
 * the test body runs once per row. The rows cover plain codes, a code followed by a reason, a full
 * sentence from the server, and texts that must fall back to the internal error.
 */
#include "auth_error_codes_test.h"

#include <QTest>

#include "auth_error_codes.h"

void AuthErrorCodesTest::shouldMapServerMessagesToClientCodes_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("readable");
  // The fallback's sentence, shared by the rows whose message is not recognised.
  const QString internal = QStringLiteral("An internal AuthError has occurred.");
  QTest::newRow("credentials") << "INVALID_LOGIN_CREDENTIALS" << "invalid-credential"
                               << "The supplied auth credential is incorrect, malformed or has expired.";
  QTest::newRow("unknown e-mail")
      << "EMAIL_NOT_FOUND" << "user-not-found"
      << "There is no user record corresponding to this identifier. The user may have been deleted.";
  // Two different server codes lead to the same client code and sentence, so callers need a single
  // case for a missing account.
  QTest::newRow("deleted account")
      << "USER_NOT_FOUND" << "user-not-found"
      << "There is no user record corresponding to this identifier. The user may have been deleted.";
  QTest::newRow("wrong password") << "INVALID_PASSWORD" << "wrong-password"
                                  << "The password is invalid or the user does not have a password.";
  QTest::newRow("disabled") << "USER_DISABLED" << "user-disabled"
                            << "The user account has been disabled by an administrator.";
  QTest::newRow("taken e-mail") << "EMAIL_EXISTS" << "email-already-in-use"
                                << "The email address is already in use by another account.";
  // The server may add a reason after " : ". The part before it picks the code, and the reason is
  // dropped: the user reads the client's own sentence about 6 characters.
  QTest::newRow("weak with reason") << "WEAK_PASSWORD : Password should be at least 6 characters"
                                    << "weak-password" << "The password must be 6 characters long or more.";
  QTest::newRow("throttled")
      << "TOO_MANY_ATTEMPTS_TRY_LATER" << "too-many-requests"
      << "We have blocked all requests from this device due to unusual activity. Try again later.";
  // Too many reset mails are reported exactly like too many attempts, down to the sentence.
  QTest::newRow("too many resets")
      << "RESET_PASSWORD_EXCEED_LIMIT" << "too-many-requests"
      << "We have blocked all requests from this device due to unusual activity. Try again later.";
  QTest::newRow("bad e-mail") << "INVALID_EMAIL" << "invalid-email" << "The email address is badly formatted.";
  // A missing address has a code of its own, apart from the badly formatted one above.
  QTest::newRow("no e-mail") << "MISSING_EMAIL" << "missing-email" << "An email address must be provided.";
  QTest::newRow("no password") << "MISSING_PASSWORD" << "missing-password"
                               << "A non-empty password must be provided.";
  QTest::newRow("sign-up switched off")
      << "ADMIN_ONLY_OPERATION" << "admin-restricted-operation"
      << "This operation is restricted to administrators only.";
  QTest::newRow("expired session") << "TOKEN_EXPIRED" << "user-token-expired"
                                   << "The user's credential is no longer valid. The user must sign in again.";
  // Kept apart from the expired session: a bad refresh token gives invalid-user-token, while
  // TOKEN_EXPIRED gives user-token-expired.
  QTest::newRow("revoked refresh token")
      << "INVALID_REFRESH_TOKEN" << "invalid-user-token"
      << "This user's credential isn't valid for this project. This can happen if the user's token has been "
         "tampered with, or if the user isn't for the project associated with this API key.";
  // Here the server sends a sentence instead of an upper-case code, and it has to be recognised as
  // it stands.
  QTest::newRow("missing API key") << "The request is missing a valid API key." << "invalid-api-key"
                                   << "Your API key is invalid, please check you have copied it correctly.";
  // Matching respects case: EMAIL_EXISTS is known, email_exists is not.
  QTest::newRow("lower case is not a code") << "email_exists" << "internal-error" << internal;
  QTest::newRow("unknown") << "SOMETHING_NEW" << "internal-error" << internal;
  // A known code in the reason must not count. The part before the separator is SOMETHING_NEW, so
  // the result is the internal error and not email-already-in-use.
  QTest::newRow("unknown with reason") << "SOMETHING_NEW : EMAIL_EXISTS" << "internal-error" << internal;
  // An empty message must still give a usable code and sentence.
  QTest::newRow("empty") << "" << "internal-error" << internal;
}

void AuthErrorCodesTest::shouldMapServerMessagesToClientCodes() {
  QFETCH(QString, message);
  QFETCH(QString, code);
  QFETCH(QString, readable);
  // Both halves are compared, because code branches on the first and users read the second.
  const plugins::FirebaseError error = plugins::AuthErrorCodes::fromServerMessage(message);
  QCOMPARE(error.code, code);
  QCOMPARE(error.message, readable);
}
