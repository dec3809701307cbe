/*
 * Passes a reset request to the auth plugin and turns the answer code into an outcome, with an
 * empty code standing for success.
 */
#include "screens/shop/password_reset/reset_request.h"

#include "firebase_auth/firebase_auth.h"
#include "l10n/localizer.h"

namespace shop {

ResetRequest::Outcome ResetRequest::outcomeOf(const QString& errorCode) {
  if (errorCode.isEmpty() || errorCode == QLatin1String("user-not-found")) {
    return {true, {}};
  }
  if (errorCode == QLatin1String("invalid-email")) {
    return {false, l10n::text("enter_valid_email")};
  }
  if (errorCode == QLatin1String("network-request-failed")) {
    return {false, l10n::text("reset_link_network_failed")};
  }
  if (errorCode == QLatin1String("too-many-requests")) {
    return {false, l10n::text("reset_link_too_many")};
  }
  // A code without a sentence of its own still counts as a failure.
  return {false, l10n::text("reset_link_failed")};
}

// The plugin is held by reference across the await and must outlive the task; the address is
// copied into the coroutine.
QCoro::Task<ResetRequest::Outcome> ResetRequest::send(plugins::FirebaseAuth& auth, QString email) {
  QCoro::Task<plugins::FirebaseStatus> sending = auth.sendPasswordResetEmail(email.trimmed());
  const plugins::FirebaseStatus status = co_await sending;
  co_return outcomeOf(status.ok() ? QString() : status.error().code);
}

}  // namespace shop
