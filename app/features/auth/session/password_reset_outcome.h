#pragma once

#include <QString>

// How asking for a password-reset e-mail ended, with the identity provider's own words
// when it refused.
struct PasswordResetOutcome {
  enum class Reason { Sent, Refused };

  Reason reason = Reason::Sent;
  // The provider's message, for Refused.
  QString failure;
};
