/*
 * Reads, writes and deletes a refresh token through QtKeychain jobs, each run to its end by
 * finish(). The first store error other than a missing entry switches the object to memory for the
 * rest of its life.
 */
#include "refresh_token_vault.h"

#include <QDebug>

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace plugins {

namespace {

QCoro::Task<> finish(QKeychain::Job& job, const QString& key) {
  // The job lives in the caller's coroutine frame, so it must not delete itself when it finishes.
  job.setAutoDelete(false);
  job.setKey(key);
  job.start();
  co_await qCoro(&job, &QKeychain::Job::finished);
}

}  // namespace

QString RefreshTokenVault::entryKey(const QString& projectId) {
  return QStringLiteral("firebase-refresh-token/") + projectId;
}

void RefreshTokenVault::fallBackToMemory(const QString& reason) {
  // Logged on the first failure only; the flag is never cleared.
  if (!memoryOnly_) {
    qInfo().noquote() << "No credential store is available (" + reason +
                             "); the sign-in is kept for this run only.";
  }
  memoryOnly_ = true;
}

QCoro::Task<std::optional<QString>> RefreshTokenVault::load(QString projectId) {
  if (memoryOnly_) {
    co_return memoryToken_;
  }
  QKeychain::ReadPasswordJob job(QString::fromLatin1(kServiceName));
  co_await finish(job, entryKey(projectId));
  // A missing entry just means that no token was kept, so the store stays in use.
  if (job.error() == QKeychain::EntryNotFound) {
    co_return std::nullopt;
  }
  if (job.error() != QKeychain::NoError) {
    fallBackToMemory(job.errorString());
    co_return memoryToken_;
  }
  co_return job.textData();
}

QCoro::Task<> RefreshTokenVault::store(QString projectId, QString refreshToken) {
  // Set before the write, so a write that fails still leaves the token for load() to return.
  memoryToken_ = refreshToken;
  if (memoryOnly_) {
    co_return;
  }
  QKeychain::WritePasswordJob job(QString::fromLatin1(kServiceName));
  job.setTextData(refreshToken);
  co_await finish(job, entryKey(projectId));
  if (job.error() != QKeychain::NoError) {
    fallBackToMemory(job.errorString());
  }
}

QCoro::Task<> RefreshTokenVault::erase(QString projectId) {
  memoryToken_.reset();
  if (memoryOnly_) {
    co_return;
  }
  QKeychain::DeletePasswordJob job(QString::fromLatin1(kServiceName));
  co_await finish(job, entryKey(projectId));
  // Deleting an entry that does not exist counts as done.
  if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) {
    fallBackToMemory(job.errorString());
  }
}

}  // namespace plugins
