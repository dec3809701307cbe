/*
 * Runs one keychain job per call and awaits it, and turns to the in-memory map once a job fails
 * for a reason other than a missing entry. That switch is never undone in this object, so later
 * calls skip the keychain.
 */
#include "plugins/credential_vault.h"

#include <QDebug>

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace plugins {

namespace {

QCoro::Task<> finish(QKeychain::Job& job, const QString& key) {
  // The callers keep the job in their own coroutine frame and read its error afterwards, so it
  // must not delete itself when finished.
  job.setAutoDelete(false);
  job.setKey(key);
  job.start();
  co_await qCoro(&job, &QKeychain::Job::finished);
}

}  // namespace

void CredentialVault::fallBackToMemory(const QString& reason) {
  // Logs only on the first switch.
  if (!memoryOnly_) {
    qInfo().noquote() << "No credential store is available (" + reason +
                             "); the sign-in is kept for this run only.";
  }
  memoryOnly_ = true;
}

QCoro::Task<std::optional<QString>> CredentialVault::load(QString key) {
  const auto inMemory = [&]() -> std::optional<QString> {
    const auto found = memorySecrets_.find(key);
    return found == memorySecrets_.end() ? std::nullopt : std::optional<QString>(found->second);
  };
  if (memoryOnly_) {
    co_return inMemory();
  }
  QKeychain::ReadPasswordJob job(QString::fromLatin1(kServiceName));
  co_await finish(job, key);
  // A missing entry is an ordinary answer and leaves the keychain in use.
  if (job.error() == QKeychain::EntryNotFound) {
    co_return std::nullopt;
  }
  if (job.error() != QKeychain::NoError) {
    fallBackToMemory(job.errorString());
    co_return inMemory();
  }
  co_return job.textData();
}

QCoro::Task<> CredentialVault::store(QString key, QString secret) {
  // Kept in memory before the keychain is tried, so the secret is still there if this or a later
  // job fails.
  memorySecrets_[key] = secret;
  if (memoryOnly_) {
    co_return;
  }
  QKeychain::WritePasswordJob job(QString::fromLatin1(kServiceName));
  job.setTextData(secret);
  co_await finish(job, key);
  if (job.error() != QKeychain::NoError) {
    fallBackToMemory(job.errorString());
  }
}

QCoro::Task<> CredentialVault::erase(QString key) {
  memorySecrets_.erase(key);
  if (memoryOnly_) {
    co_return;
  }
  QKeychain::DeletePasswordJob job(QString::fromLatin1(kServiceName));
  co_await finish(job, key);
  if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) {
    fallBackToMemory(job.errorString());
  }
}

}  // namespace plugins
