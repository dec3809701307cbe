/*
 * Picks the service's origin once, at construction, and builds URLs on it.
 */
#include "service_endpoint.h"

#include <QByteArray>
#include <QtGlobal>

namespace plugins {

ServiceEndpoint::ServiceEndpoint(const char* emulatorVariable, const QString& productionHost) {
  // A variable holding only spaces counts as unset.
  const QString emulatorHost = qEnvironmentVariable(emulatorVariable).trimmed();
  usesEmulator_ = !emulatorHost.isEmpty();
  origin_ = usesEmulator_ ? QStringLiteral("http://") + emulatorHost : QStringLiteral("https://") + productionHost;
}

// Strict parsing makes a malformed address an invalid URL instead of a corrected one.
QUrl ServiceEndpoint::url(const QString& path) const { return QUrl(origin_ + path, QUrl::StrictMode); }

}  // namespace plugins
