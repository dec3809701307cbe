/*
 * Turns a sign-in error into the title and message to show, judging by the error's code alone. The
 * checks run from the known codes down to a general text, so every code gets an answer.
 */
#include "features/auth/auth_error_mapper.h"

#include <QStringList>

AuthErrorText AuthErrorMapper::map(const plugins::FirebaseError& error) {
  const QString& errorCode = error.code;
  // These four share one text, so the message does not tell an unknown email from a wrong
  // password. Codes must match exactly: "auth/wrong-password" would fall through to the last text.
  static const QStringList badCredentials = {QStringLiteral("user-not-found"), QStringLiteral("wrong-password"),
                                             QStringLiteral("invalid-credential"), QStringLiteral("invalid-email")};
  if (badCredentials.contains(errorCode)) {
    return {QStringLiteral("Invalid Credentials"),
            QStringLiteral("The email or password you entered is incorrect.\n\n"
                           "If you have forgotten your password, please click on 'Forgot Password' below "
                           "to reset it safely.")};
  }
  if (errorCode == QLatin1String("user-disabled")) {
    return {QStringLiteral("Account Disabled"), QStringLiteral("This account has been disabled by the system. "
                                                               "Please contact Corvain Support for assistance.")};
  }
  if (errorCode == QLatin1String("too-many-requests")) {
    return {QStringLiteral("Too Many Attempts"),
            QStringLiteral("Access to this account is temporarily disabled due to many failed login attempts. "
                           "Please reset your password or try again later.")};
  }
  if (errorCode == QLatin1String("network-request-failed")) {
    return {QStringLiteral("Network Error"),
            QStringLiteral("Please check your internet connection and try signing in again.")};
  }
  // Catches every other code, an empty one included, and is the only text that shows it:
  // "internal-error" ends the message with "(Error: internal-error)".
  return {QStringLiteral("Login Failed"),
          QStringLiteral("Something went wrong. Please check your details and try again.\n(Error: %1)").arg(errorCode)};
}
