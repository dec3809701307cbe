/*
 * Turns a failed sign-in outcome into a dialog title and message. of() chooses by kind, and
 * refusalMessage() then chooses by the reason of the refusal. Free-form failure words go through
 * knownCauseText(), which looks for known codes and gives nothing when it finds none, so the
 * original words stand. Provider errors of an AuthFailed outcome go to AuthErrorMapper instead.
 */
#include "features/auth/sign_in_messages.h"

#include <QMap>

#include "l10n/localizer.h"

AuthErrorText SignInMessages::of(const SignInOutcome& outcome) {
  switch (outcome.kind) {
    case SignInOutcome::Kind::AuthFailed:
      // An outcome that carries no error is handled as a default-made one, so the optional is
      // never read while empty.
      return authFailureText(outcome.authError.value_or(plugins::FirebaseError()));
    case SignInOutcome::Kind::EmailNotVerified:
      return {l10n::text("email_not_verified"),
              l10n::text("verify_email_msg", QMap<QString, QString>{{QStringLiteral("email"), outcome.email}})};
    case SignInOutcome::Kind::Refused:
    case SignInOutcome::Kind::StaffSignedIn:
    case SignInOutcome::Kind::OwnerSignedIn:
      break;
  }
  return {l10n::text("sign_in_blocked"), refusalMessage(outcome)};
}

QString SignInMessages::refusalMessage(const SignInOutcome& outcome) {
  using Refusal = SignInOutcome::Refusal;
  switch (outcome.refusal) {
    case Refusal::PasswordMismatch:
      return QStringLiteral("❌ Password Mismatch!\nThe password you entered is incorrect. Please try again.");
    case Refusal::AccountNotRegistered:
      return QStringLiteral("🔍 Account Not Found!\nThis email is not registered in our system.");
    case Refusal::NotLinkedToShop:
      return failureText(QStringLiteral(
          "This staff account is not linked to a shop. Please contact your shop owner or Zelvano Zoduza support."));
    case Refusal::ProfileUnavailable:
      return failureText(outcome.authError.value_or(plugins::FirebaseError()));
    // Has no sentence of its own: the outcome's detail is shown, or the fixed text below when the
    // detail is empty.
    case Refusal::LoginRefused:
      break;
  }
  return failureText(outcome.detail.isEmpty() ? QStringLiteral("Authentication rejected.") : outcome.detail);
}

QString SignInMessages::failureText(const QString& failure) {
  static const QString kExceptionPrefix = QStringLiteral("Exception: ");
  // Drops one leading prefix: "Exception: Shop closed" becomes "Shop closed". The same words
  // further inside the text stay.
  const QString message = failure.startsWith(kExceptionPrefix) ? failure.mid(kExceptionPrefix.size()) : failure;
  return knownCauseText(message).value_or(message);
}

QString SignInMessages::failureText(const plugins::FirebaseError& error) {
  // The code is tried first. If it is unknown, the overload called below searches the message as
  // well, so a cause named only there is still found.
  if (const std::optional<QString> known = knownCauseText(error.code)) {
    return *known;
  }
  return failureText(error.message.isEmpty() ? QStringLiteral("Authentication runtime error.") : error.message);
}

std::optional<QString> SignInMessages::knownCauseText(const QString& failure) {
  // A case-sensitive search inside the text, so a longer code matches too: "auth/user-not-found"
  // gives this message.
  if (failure.contains(QStringLiteral("user-not-found")) || failure.contains(QStringLiteral("invalid-email"))) {
    return QStringLiteral("🔍 Account Not Found!\nThere is no registered account matching this email address.");
  }
  if (failure.contains(QStringLiteral("wrong-password"))) {
    return QStringLiteral("❌ Password Mismatch!\nThe password you entered is incorrect.");
  }
  return std::nullopt;
}

// The mapper names every code it knows; the fallbacks cover an error that reaches the
// screen with no words at all.
AuthErrorText SignInMessages::authFailureText(const plugins::FirebaseError& error) {
  AuthErrorText text = AuthErrorMapper::map(error);
  // Title and message are filled separately, so a mapping that has only one of them keeps it.
  if (text.title.isEmpty()) {
    text.title = QStringLiteral("Login Failed");
  }
  if (text.message.isEmpty()) {
    text.message = error.message.isEmpty() ? QStringLiteral("Authentication runtime error.") : error.message;
  }
  return text;
}
