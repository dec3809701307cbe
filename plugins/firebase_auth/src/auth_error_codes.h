#pragma once

#include <QString>

namespace plugins {

// Turns the error text of the Identity Toolkit ("EMAIL_EXISTS",
// "WEAK_PASSWORD : Password should be at least 6 characters") into the client SDK's
// error code ("email-already-in-use", "weak-password").
class AuthErrorCodes {
 public:
  static QString fromServerMessage(const QString& message);
};

}  // namespace plugins
