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
  // bearer, when Firebase gives no token (nobody signed in, or offline); while Firebase
  // still keeps the sign-in, renewMissingOwnerToken() takes the token later.
  QCoro::Task<bool> useOwnerToken();
  // The owner's token that could not be read before (offline), read now through the kept
  // sign-in; nothing when there is a bearer or no owner waits for one. Calls made while a
  // read is under way wait for that read. The REST client awaits it before a request
  // that would go without a bearer, so that the first request after the network returns
  // carries the token.
  QCoro::Task<> renewMissingOwnerToken();
  // A staff member's backend token becomes the bearer and is kept for the next start.
  QCoro::Task<> useStaffToken(QString token);
  // The staff token kept by an earlier run becomes the bearer; false when there is none.
  QCoro::Task<bool> restoreStaffToken();
  // No bearer, no refreshing, nothing kept: the session is over.
  QCoro::Task<> forget();

 signals:
  // A read of renewMissingOwnerToken() ended, with or without a token.
  void ownerTokenRead();

 private:
  // A new owner of the bearer: answers that has not changed hands since.
  quint64 takeOver();
  QCoro::Task<> refreshOwnerToken();
  // Reads the owner's token for the bearer of `generation`; false when Firebase gave none.
  QCoro::Task<bool> readOwnerToken(quint64 generation);

  plugins::FirebaseAuth& auth_;
  plugins::CredentialVault& vault_;
  QTimer ownerRefresh_;
  // Changes whenever the bearer changes hands, so a late answer cannot overwrite a
  // newer session's token.
  quint64 generation_ = 0;
  // The owner is signed in but has no bearer yet: Firebase could not be reached.
  bool ownerTokenMissing_ = false;
  bool readingMissingToken_ = false;
};
