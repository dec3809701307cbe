/*
 * Turns the error text of the Firebase Authentication server into a client code and a readable
 * sentence. Two constant tables are chained: the first leads from server code to client code, the
 * second from client code to sentence. Both lookups fall back to "internal-error", so an unknown
 * error still gives a complete FirebaseError. A client code added to the first table needs its
 * sentence in the second, or it is shown with the internal error's text.
 */
#include "auth_error_codes.h"

#include <QDebug>
#include <QHash>

namespace plugins {

namespace {

// Serves as the fallback of both lookups, as a key of the sentence table and as the mark of an
// unknown code, so these must stay the same string.
const QString kInternalError = QStringLiteral("internal-error");

// Every code the calls of this plugin can be answered with.
const QHash<QString, QString>& clientCodes() {
  // Keys are matched whole and case-sensitively against the text before the first colon, so a key
  // that contains a colon would never be found. The two API key sentences are keys because they
  // are looked up as complete messages. Several server codes may share one client code, as
  // EMAIL_NOT_FOUND and USER_NOT_FOUND do, so the table cannot be read backwards.
  static const QHash<QString, QString> codes = {
      {QStringLiteral("INVALID_LOGIN_CREDENTIALS"), QStringLiteral("invalid-credential")},
      {QStringLiteral("EMAIL_NOT_FOUND"), QStringLiteral("user-not-found")},
      {QStringLiteral("USER_NOT_FOUND"), QStringLiteral("user-not-found")},
      {QStringLiteral("INVALID_PASSWORD"), QStringLiteral("wrong-password")},
      {QStringLiteral("USER_DISABLED"), QStringLiteral("user-disabled")},
      {QStringLiteral("EMAIL_EXISTS"), QStringLiteral("email-already-in-use")},
      {QStringLiteral("WEAK_PASSWORD"), QStringLiteral("weak-password")},
      {QStringLiteral("TOO_MANY_ATTEMPTS_TRY_LATER"), QStringLiteral("too-many-requests")},
      {QStringLiteral("RESET_PASSWORD_EXCEED_LIMIT"), QStringLiteral("too-many-requests")},
      {QStringLiteral("QUOTA_EXCEEDED"), QStringLiteral("quota-exceeded")},
      {QStringLiteral("INVALID_EMAIL"), QStringLiteral("invalid-email")},
      {QStringLiteral("MISSING_EMAIL"), QStringLiteral("missing-email")},
      {QStringLiteral("MISSING_PASSWORD"), QStringLiteral("missing-password")},
      {QStringLiteral("OPERATION_NOT_ALLOWED"), QStringLiteral("operation-not-allowed")},
      {QStringLiteral("PASSWORD_LOGIN_DISABLED"), QStringLiteral("operation-not-allowed")},
      {QStringLiteral("ADMIN_ONLY_OPERATION"), QStringLiteral("admin-restricted-operation")},
      {QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("user-token-expired")},
      {QStringLiteral("CREDENTIAL_TOO_OLD_LOGIN_AGAIN"), QStringLiteral("requires-recent-login")},
      {QStringLiteral("INVALID_REFRESH_TOKEN"), QStringLiteral("invalid-user-token")},
      {QStringLiteral("INVALID_ID_TOKEN"), QStringLiteral("invalid-user-token")},
      {QStringLiteral("INVALID_API_KEY"), QStringLiteral("invalid-api-key")},
      {QStringLiteral("API key not valid. Please pass a valid API key."), QStringLiteral("invalid-api-key")},
      {QStringLiteral("The request is missing a valid API key."), QStringLiteral("invalid-api-key")},
      {QStringLiteral("INVALID_RECIPIENT_EMAIL"), QStringLiteral("invalid-recipient-email")},
      {QStringLiteral("INVALID_SENDER"), QStringLiteral("invalid-sender")},
      {QStringLiteral("INVALID_MESSAGE_PAYLOAD"), QStringLiteral("invalid-message-payload")},
      {QStringLiteral("UNAUTHORIZED_DOMAIN"), QStringLiteral("unauthorized-domain")},
  };
  // The table is built once, on first use, and lives as long as the process, so handing out a
  // reference is enough.
  return codes;
}

// Holds a sentence for each client code in clientCodes(), and for "network-request-failed" and
// "internal-error", which no server code there leads to.
const QHash<QString, QString>& messages() {
  static const QHash<QString, QString> sentences = {
      {QStringLiteral("invalid-credential"), QStringLiteral("The supplied auth credential is incorrect, malformed or has expired.")},
      {QStringLiteral("user-not-found"),
       QStringLiteral("There is no user record corresponding to this identifier. The user may have been deleted.")},
      {QStringLiteral("wrong-password"), QStringLiteral("The password is invalid or the user does not have a password.")},
      {QStringLiteral("user-disabled"), QStringLiteral("The user account has been disabled by an administrator.")},
      {QStringLiteral("email-already-in-use"), QStringLiteral("The email address is already in use by another account.")},
      {QStringLiteral("weak-password"), QStringLiteral("The password must be 6 characters long or more.")},
      {QStringLiteral("too-many-requests"),
       QStringLiteral("We have blocked all requests from this device due to unusual activity. Try again later.")},
      {QStringLiteral("quota-exceeded"), QStringLiteral("The project's quota for this operation has been exceeded.")},
      {QStringLiteral("invalid-email"), QStringLiteral("The email address is badly formatted.")},
      {QStringLiteral("missing-email"), QStringLiteral("An email address must be provided.")},
      {QStringLiteral("missing-password"), QStringLiteral("A non-empty password must be provided.")},
      {QStringLiteral("operation-not-allowed"),
       QStringLiteral("The given sign-in provider is disabled for this Firebase project. Enable it in the Firebase "
                      "console, under the sign-in method tab of the Auth section.")},
      {QStringLiteral("admin-restricted-operation"), QStringLiteral("This operation is restricted to administrators only.")},
      {QStringLiteral("user-token-expired"), QStringLiteral("The user's credential is no longer valid. The user must sign in again.")},
      {QStringLiteral("requires-recent-login"),
       QStringLiteral("This operation is sensitive and requires recent authentication. Log in again before retrying "
                      "this request.")},
      {QStringLiteral("invalid-user-token"),
       QStringLiteral("This user's credential isn't valid for this project. This can happen if the user's token has "
                      "been tampered with, or if the user isn't for the project associated with this API key.")},
      {QStringLiteral("invalid-api-key"), QStringLiteral("Your API key is invalid, please check you have copied it correctly.")},
      {QStringLiteral("invalid-recipient-email"),
       QStringLiteral("The email corresponding to this action failed to send as the provided recipient email address "
                      "is invalid.")},
      {QStringLiteral("invalid-sender"),
       QStringLiteral("The email template corresponding to this action contains an invalid sender email or name. "
                      "Please fix by going to the Auth email templates section in the Firebase Console.")},
      {QStringLiteral("invalid-message-payload"),
       QStringLiteral("The email template corresponding to this action contains invalid characters in its message. "
                      "Please fix by going to the Auth email templates section in the Firebase Console.")},
      {QStringLiteral("unauthorized-domain"),
       QStringLiteral("This domain is not authorized for OAuth operations for your Firebase project. Edit the list "
                      "of authorized domains from the Firebase console.")},
      {QStringLiteral("network-request-failed"),
       QStringLiteral("A network AuthError (such as timeout, interrupted connection or unreachable host) has "
                      "occurred.")},
      {kInternalError, QStringLiteral("An internal AuthError has occurred.")},
  };
  return sentences;
}

}  // namespace

// A code without a sentence gets the one for "internal-error"; only the text falls back, and the
// caller's code is not changed.
QString AuthErrorCodes::messageOf(const QString& code) {
  return messages().value(code, messages().value(kInternalError));
}

// For "WEAK_PASSWORD : some detail" the part before the colon is trimmed to "WEAK_PASSWORD", which
// gives "weak-password" and its fixed sentence; the detail is dropped. An empty message gives an
// empty server code, which is in no entry and so ends as "internal-error".
FirebaseError AuthErrorCodes::fromServerMessage(const QString& message) {
  // The server may follow the code with " : " and a description.
  const QString serverCode = message.section(QLatin1Char(':'), 0, 0).trimmed();
  const QString code = clientCodes().value(serverCode, kInternalError);
  // No entry of clientCodes() has this value, so it can only mean that the lookup found nothing.
  // Mapping a server code to it on purpose would log that code as unknown too.
  if (code == kInternalError) {
    // Logs the whole message, since the returned error keeps neither the server's code nor its
    // description.
    qWarning().noquote() << "Firebase Authentication answered an error this program does not know:" << message;
  }
  // The sentence comes from messageOf(), so an error made here reads the same as one whose code a
  // caller looks up directly.
  return {code, messageOf(code)};
}

}  // namespace plugins
