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
  if (!url.isValid() || url.host().isEmpty()) {
    return QStringLiteral("The update address is not valid.");
  }
  const QString scheme = url.scheme().toLower();
  if (scheme == QStringLiteral("https")) {
    return std::nullopt;
  }
  if (scheme == QStringLiteral("http") && allowLoopbackHttp && isLoopback(url)) {
    return std::nullopt;
  }
  return QStringLiteral("The update address is not secure (https is required).");
}
