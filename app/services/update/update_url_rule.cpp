/*
 * Decides whether an address may be fetched, answering with the reason when it may not. The scheme
 * is judged first, then whether there is a host at all.
 */
#include "services/update/update_url_rule.h"

#include <QHostAddress>

namespace {

bool isLoopback(const QUrl& url) {
  const QString host = url.host();
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) {
    return true;
  }
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

std::optional<QString> UpdateUrlRule::refusal(const QUrl& url, bool allowLoopbackHttp) {
  const QString scheme = url.scheme().toLower();
  const bool secure =
      scheme == QStringLiteral("https") || (scheme == QStringLiteral("http") && allowLoopbackHttp && isLoopback(url));
  if (!secure) {
    return QStringLiteral("The update address is not secure (https is required).");
  }
  if (!url.isValid() || url.host().isEmpty()) {
    return QStringLiteral("The update address is not valid.");
  }
  return std::nullopt;
}
