/*
 * Keeps one bearer token in SessionToken for the current session, taken either from Firebase for
 * an owner or from the vault or a login for staff. Each change of session goes through takeOver(),
 * which raises the generation number. Owner reads and the vault restore remember that number
 * before they wait and drop their answer if it has moved on. The timer runs only after an owner
 * read has succeeded; a failed read may leave a flag that renewMissingOwnerToken() acts on.
 */
#include "features/auth/session/session_credentials.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include "firebase_auth/firebase_auth.h"
#include "plugins/credential_vault.h"
#include "services/http/session_token.h"

namespace {

const QString kVaultKeyText = QString::fromLatin1(SessionCredentials::kVaultKey);

}  // namespace

SessionCredentials::SessionCredentials(plugins::FirebaseAuth& auth, plugins::CredentialVault& vault,
                                       std::chrono::milliseconds ownerRefreshInterval, QObject* parent)
    : QObject(parent), auth_(auth), vault_(vault) {
  ownerRefresh_.setInterval(ownerRefreshInterval);
  // A QCoro task starts at once and runs on after its handle is gone, so the timer need not wait
  // for it.
  connect(&ownerRefresh_, &QTimer::timeout, this, [this] { QCoro::Task<> refreshing = refreshOwnerToken(); });
}

QCoro::Task<bool> SessionCredentials::useOwnerToken() {
  QCoro::Task<bool> reading = readOwnerToken(takeOver());
  co_return co_await reading;
}

QCoro::Task<> SessionCredentials::renewMissingOwnerToken() {
  if (!ownerTokenMissing_ || !SessionToken::current().isEmpty()) {
    co_return;
  }
  if (readingMissingToken_) {
    co_await qCoro(this, &SessionCredentials::ownerTokenRead);
    co_return;
  }
  readingMissingToken_ = true;
  QPointer<SessionCredentials> self(this);
  // Reads for the current generation without taking over, since the session has not changed hands.
  QCoro::Task<bool> reading = readOwnerToken(generation_);
  co_await reading;
  if (self) {
    // Cleared before the signal, so that a caller woken by it can start a new read.
    readingMissingToken_ = false;
    emit ownerTokenRead();
  }
}

QCoro::Task<bool> SessionCredentials::readOwnerToken(quint64 generation) {
  QPointer<SessionCredentials> self(this);
  QCoro::Task<plugins::FirebaseResult<QString>> reading = auth_.idToken();
  const plugins::FirebaseResult<QString> token = co_await reading;
  // A read begun at generation 3 is dropped if a staff sign-in has made it 4 meanwhile, leaving
  // the newer token and flags alone.
  if (!self || generation != generation_) {
    co_return false;
  }
  if (!token.ok()) {
    SessionToken::clear();
    // Offline, Firebase keeps the sign-in and gives its token once it can be reached.
    ownerTokenMissing_ = auth_.holdsSignIn();
    co_return false;
  }
  ownerTokenMissing_ = false;
  SessionToken::set(token.value());
  ownerRefresh_.start();
  co_return true;
}

QCoro::Task<> SessionCredentials::useStaffToken(QString token) {
  // Comes first, so that a pending owner read or refresh cannot replace the staff token.
  takeOver();
  SessionToken::set(token);
  QCoro::Task<> keeping = vault_.store(kVaultKeyText, token);
  co_await keeping;
}

QCoro::Task<bool> SessionCredentials::restoreStaffToken() {
  const quint64 generation = takeOver();
  QPointer<SessionCredentials> self(this);
  QCoro::Task<std::optional<QString>> loading = vault_.load(kVaultKeyText);
  const std::optional<QString> token = co_await loading;
  if (!self || generation != generation_ || !token || token->isEmpty()) {
    co_return false;
  }
  SessionToken::set(*token);
  co_return true;
}

QCoro::Task<> SessionCredentials::forget() {
  takeOver();
  SessionToken::clear();
  QCoro::Task<> erasing = vault_.erase(kVaultKeyText);
  co_await erasing;
}

quint64 SessionCredentials::takeOver() {
  ownerRefresh_.stop();
  ownerTokenMissing_ = false;
  return ++generation_;
}

QCoro::Task<> SessionCredentials::refreshOwnerToken() {
  const quint64 generation = generation_;
  QPointer<SessionCredentials> self(this);
  QCoro::Task<plugins::FirebaseResult<QString>> reading = auth_.idToken();
  const plugins::FirebaseResult<QString> token = co_await reading;
  // A failed refresh keeps the current token: it may well be valid for a while yet.
  if (self && generation == generation_ && token.ok()) {
    SessionToken::set(token.value());
  }
}
