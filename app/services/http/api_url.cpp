#include "services/http/api_url.h"

#include <QUrl>

QString ApiUrl::item(const QString& collection, const QString& id) {
  QString path = collection;
  if (!path.endsWith(QLatin1Char('/'))) {
    path += QLatin1Char('/');
  }
  return path + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

namespace {

// QUrlQuery keeps a literal "+" as it is, which servers read as a space; input that is
// already percent-encoded stays encoded.
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

}  // namespace

void ApiUrl::setQueryValue(QUrlQuery& query, const QString& key, const QString& value) {
  const QString encodedKey = encoded(key);
  query.removeAllQueryItems(encodedKey);
  query.addQueryItem(encodedKey, encoded(value));
}

void ApiUrl::setBareName(QUrlQuery& query, const QString& key) {
  const QString encodedKey = encoded(key);
  query.removeAllQueryItems(encodedKey);
  // QUrlQuery writes a key whose value is a null text without "=".
  query.addQueryItem(encodedKey, QString());
}
