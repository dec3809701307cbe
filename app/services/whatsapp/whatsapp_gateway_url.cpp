/*
 * Picks the gateway's base address on each call and builds request addresses on it. A configured
 * address is used only if it passes isSafe(); an unset, blank or refused one falls back to the
 * backend's address.
 */
#include "services/whatsapp/whatsapp_gateway_url.h"

#include <optional>

#include <QHostAddress>

#include "core/app_config.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

// A host name that is no IP literal gives a null QHostAddress, which is not loopback.
bool isLoopback(const QString& host) {
  return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

}  // namespace

QUrl WhatsappGatewayUrl::base() {
  const QString configured =
      SettingsStore::instance().get(keys::whatsappBackendUrl).value_or(QString()).trimmed();
  if (configured.isEmpty()) {
    return AppConfig::apiBaseUrl();
  }
  const QUrl url(configured, QUrl::StrictMode);
  if (isSafe(url)) {
    return url;
  }
  // The address itself stays out of the log: it may carry credentials.
  qWarning("⚠️ %s is neither https nor on this machine; the WhatsApp gateway is reached through the backend",
           qUtf8Printable(keys::whatsappBackendUrl.name()));
  return AppConfig::apiBaseUrl();
}

QUrl WhatsappGatewayUrl::of(const QString& path) {
  QString url = base().toString(QUrl::FullyEncoded);
  while (url.endsWith(QLatin1Char('/'))) {
    url.chop(1);
  }
  return QUrl(url + path, QUrl::StrictMode);
}

bool WhatsappGatewayUrl::isSafe(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) {
    return false;
  }
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopback(url.host()));
}
