#pragma once

#include <QDateTime>

#include <chrono>
#include <map>
#include <memory>

#include "firebase_auth/firebase_auth.h"
#include "identity_toolkit.h"
#include "plugins/credential_vault.h"

namespace plugins {

class FirebaseApp;

// Firebase Authentication over its REST API. The ID token lives in memory only; the
// refresh token goes to the credential store (CredentialVault, one entry per project). Passwords are
// passed on to the server and never kept.
class RestFirebaseAuth final : public FirebaseAuth {
 public:
  static constexpr std::chrono::seconds kDefaultRefreshMargin{300};

  // The service of the process, on the default Firebase app.
  static std::shared_ptr<RestFirebaseAuth> shared();

  // The ID token is refreshed when it expires within `refreshMargin`.
  explicit RestFirebaseAuth(std::shared_ptr<const FirebaseApp> app,
                            std::chrono::seconds refreshMargin = kDefaultRefreshMargin);

  QCoro::Task<FirebaseResult<FirebaseUser>> signInWithEmailAndPassword(QString email, QString password) override;
  QCoro::Task<FirebaseResult<FirebaseUser>> createUserWithEmailAndPassword(QString email,
                                                                           QString password) override;
  std::optional<FirebaseUser> currentUser() const override;
  QCoro::Task<FirebaseStatus> reload() override;
  QCoro::Task<FirebaseStatus> sendEmailVerification() override;
  QCoro::Task<FirebaseStatus> sendPasswordResetEmail(QString email) override;
  QCoro::Task<> signOut() override;
  QCoro::Task<FirebaseResult<QString>> idToken() override;
  bool holdsSignIn() const override;
  int addAuthStateListener(AuthStateListener listener) override;
  void removeAuthStateListener(int listenerId) override;

 private:
  struct Tokens {
    QString idToken;
    QString refreshToken;
    QDateTime expiresAt;
  };

  std::optional<FirebaseError> missingApp() const;
  QCoro::Task<FirebaseResult<FirebaseUser>> startSession(FirebaseResult<nlohmann::ordered_json> answer);
  QCoro::Task<FirebaseStatus> refreshTokens();
  QCoro::Task<FirebaseStatus> lookupUser();
  QCoro::Task<> restoreSession();
  void endSession();
  QString refreshTokenKey() const;
  void notifyListeners();

  std::shared_ptr<const FirebaseApp> app_;
  std::chrono::seconds refreshMargin_;
  IdentityToolkit toolkit_;
  CredentialVault vault_;
  std::optional<Tokens> tokens_;
  std::optional<FirebaseUser> user_;
  std::map<int, AuthStateListener> listeners_;
  int nextListenerId_ = 1;
  bool restoreStarted_ = false;
  bool stateSettled_ = false;
};

}  // namespace plugins
