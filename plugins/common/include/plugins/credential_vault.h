#pragma once

#include <QString>

#include <map>
#include <optional>

#include <qcoro/qcorotask.h>

namespace plugins {

// Keeps secrets (refresh and session tokens) in the operating system's credential
// store, one entry per key. Where there is no credential store the secrets stay in
// this object only, and the user signs in again after a restart.
class CredentialVault {
 public:
  static constexpr const char* kServiceName = "Zelvano Zoduza Desktop Pro";

  QCoro::Task<std::optional<QString>> load(QString key);
  QCoro::Task<> store(QString key, QString secret);
  QCoro::Task<> erase(QString key);

 private:
  void fallBackToMemory(const QString& reason);

  bool memoryOnly_ = false;
  std::map<QString, QString> memorySecrets_;
};

}  // namespace plugins
