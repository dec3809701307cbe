#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace plugins {
class FirebaseAuth;
}  // namespace plugins

namespace shop {

// Asks the identity provider to send its password-reset e-mail to an address. An
// address it does not know answers as sent, so the page does not tell who has an
// account; a request that did not get through, or that the provider failed, is a
// failure with a sentence that says what to do.
class ResetRequest {
 public:
  struct Outcome {
    bool sent = false;
    QString failure;  // translated, when not sent
  };

  static QCoro::Task<Outcome> send(plugins::FirebaseAuth& auth, QString email);
  // The outcome of the provider's answer code; empty for success.
  static Outcome outcomeOf(const QString& errorCode);
};

}  // namespace shop
