#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "features/auth/session/password_reset_outcome.h"

namespace plugins {
class FirebaseAuth;
}  // namespace plugins

// Has the identity provider send its password-reset e-mail to an address.
class PasswordResetFlow {
 public:
  explicit PasswordResetFlow(plugins::FirebaseAuth& auth);

  QCoro::Task<PasswordResetOutcome> sendReset(QString email);

 private:
  plugins::FirebaseAuth& auth_;
};
