/*
 * Sends one request to the identity provider and turns its status into an outcome: Sent with no
 * text, or Refused with the provider's message.
 */
#include "features/auth/session/password_reset_flow.h"

#include "firebase_auth/firebase_auth.h"

PasswordResetFlow::PasswordResetFlow(plugins::FirebaseAuth& auth) : auth_(auth) {}

QCoro::Task<PasswordResetOutcome> PasswordResetFlow::sendReset(QString email) {
  QCoro::Task<plugins::FirebaseStatus> sending = auth_.sendPasswordResetEmail(email);
  const plugins::FirebaseStatus sent = co_await sending;
  if (!sent.ok()) {
    co_return PasswordResetOutcome{PasswordResetOutcome::Reason::Refused, sent.error().message};
  }
  co_return PasswordResetOutcome{PasswordResetOutcome::Reason::Sent, QString()};
}
