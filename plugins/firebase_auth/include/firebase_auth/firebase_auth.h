#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "firebase_core/firebase_result.h"

namespace plugins {

struct FirebaseUser {
  QString uid;
  QString email;
  QString displayName;
  bool emailVerified = false;
};

// Firebase Authentication with e-mail and password. Errors carry the client SDK's
// kebab-case codes, each with the SDK's readable sentence as its message (never the
// server's raw code): "invalid-credential", "user-not-found", "wrong-password",
// "user-disabled", "email-already-in-use", "weak-password", "too-many-requests",
// "invalid-email", "network-request-failed" and "internal-error" for anything else.
// A call made before the Firebase app is initialised fails with "no-app".
class FirebaseAuth {
 public:
  static constexpr const char* kInterfaceId = "zz.firebase_auth.v1";

  // Called with the signed-in user, or none, each time that changes.
  using AuthStateListener = std::function<void(const std::optional<FirebaseUser>&)>;

  virtual ~FirebaseAuth() = default;

  virtual QCoro::Task<FirebaseResult<FirebaseUser>> signInWithEmailAndPassword(QString email, QString password) = 0;
  virtual QCoro::Task<FirebaseResult<FirebaseUser>> createUserWithEmailAndPassword(QString email,
                                                                                   QString password) = 0;
  virtual std::optional<FirebaseUser> currentUser() const = 0;
  // Reads the signed-in user again from the server (for instance after the e-mail was
  // verified elsewhere). Fails with "no-current-user" when nobody is signed in.
  virtual QCoro::Task<FirebaseStatus> reload() = 0;
  virtual QCoro::Task<FirebaseStatus> sendEmailVerification() = 0;
  virtual QCoro::Task<FirebaseStatus> sendPasswordResetEmail(QString email) = 0;
  virtual QCoro::Task<> signOut() = 0;
  // The signed-in user's ID token, refreshed first when it is about to expire.
  virtual QCoro::Task<FirebaseResult<QString>> idToken() = 0;
  // Whether a sign-in is held that a token can be had from once the server answers: a
  // current user, or one kept from an earlier run that could not be read back yet (offline).
  virtual bool holdsSignIn() const = 0;

  // The sign-in state stream. The first call restores a session kept from an earlier
  // run; each listener hears the state once that is settled, then every change.
  // Answers an id for removeAuthStateListener.
  virtual int addAuthStateListener(AuthStateListener listener) = 0;
  virtual void removeAuthStateListener(int listenerId) = 0;
};

}  // namespace plugins
