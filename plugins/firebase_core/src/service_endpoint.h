#pragma once

#include <QString>
#include <QUrl>

namespace plugins {

// Where a Firebase service answers: its Google host over HTTPS, or, when the
// emulator variable names a host ("127.0.0.1:9099"), that host over plain HTTP, the
// way the official emulators are reached.
class ServiceEndpoint {
 public:
  ServiceEndpoint(const char* emulatorVariable, const QString& productionHost);

  bool usesEmulator() const { return usesEmulator_; }
  // The scheme and authority of the service, with `path` (already encoded) appended.
  QUrl url(const QString& path) const;

 private:
  QString origin_;
  bool usesEmulator_ = false;
};

}  // namespace plugins
