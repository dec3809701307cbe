#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

namespace plugins {
class CredentialVault;
class FirebaseAuth;
}  // namespace plugins

// The bearer token the backend checks on every request, for the session that is
// signed in. An owner's is the Firebase ID token, read again every few minutes so it
// never expires mid-session; a staff member's is the backend's own token, kept in the
// operating system's credential store because staff have no other way back in after
// a restart. Tokens live in memory and in that store only, never in settings or logs.
class SessionCredentials : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kVaultKey = "backend-session-token";
  // Well inside the ID token's hour; idToken() refreshes it when it is near expiry.
  static constexpr std::chrono::minutes kOwnerRefreshInterval{4};

  SessionCredentials(plugins::FirebaseAuth& auth, plugins::CredentialVault& vault,
                     std::chrono::milliseconds ownerRefreshInterval = kOwnerRefreshInterval, QObject* parent = nullptr);

  // The signed-in owner's ID token becomes the bearer and is kept fresh. False, and no
  // bearer, when Firebase gives no token (nobody signed in, or offline).
  QCoro::Task<bool> useOwnerToken();
  // A staff member's backend token becomes the bearer and is kept for the next start.
  QCoro::Task<> useStaffToken(QString token);
  // The staff token kept by an earlier run becomes the bearer; false when there is none.
  QCoro::Task<bool> restoreStaffToken();
  // No bearer, no refreshing, nothing kept: the session is over.
  QCoro::Task<> forget();

 private:
  // A new owner of the bearer: answers that has not changed hands since.
  quint64 takeOver();
  QCoro::Task<> refreshOwnerToken();

  plugins::FirebaseAuth& auth_;
  plugins::CredentialVault& vault_;
  QTimer ownerRefresh_;
  // Changes whenever the bearer changes hands, so a late answer cannot overwrite a
  // newer session's token.
  quint64 generation_ = 0;
};
