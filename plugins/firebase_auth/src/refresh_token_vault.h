#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace plugins {

// Keeps the refresh token of the signed-in user in the operating system's credential
// store, one entry per Firebase project. Where there is no credential store the token
// stays in this object only, and the user signs in again after a restart.
class RefreshTokenVault {
 public:
  static constexpr const char* kServiceName = "Zelvano Zoduza Desktop Pro";

  QCoro::Task<std::optional<QString>> load(QString projectId);
  QCoro::Task<> store(QString projectId, QString refreshToken);
  QCoro::Task<> erase(QString projectId);

 private:
  static QString entryKey(const QString& projectId);
  void fallBackToMemory(const QString& reason);

  bool memoryOnly_ = false;
  std::optional<QString> memoryToken_;
};

}  // namespace plugins
