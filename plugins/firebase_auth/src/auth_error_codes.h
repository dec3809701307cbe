#pragma once

#include <QString>

#include "firebase_core/firebase_app.h"

namespace plugins {

// The errors of the Identity Toolkit and Secure Token APIs as the client SDK reports
// them: the server's code ("EMAIL_EXISTS", "WEAK_PASSWORD : Password should be at
// least 6 characters") becomes the SDK's code ("email-already-in-use") with the SDK's
// sentence for it ("The email address is already in use by another account."), which
// is what a user may be shown.
class AuthErrorCodes {
 public:
  static FirebaseError fromServerMessage(const QString& message);
  // The SDK's sentence for one of its codes; the one of "internal-error" for any other.
  static QString messageOf(const QString& code);
};

}  // namespace plugins
