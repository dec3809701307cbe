#include "services/http/api_url.h"

#include <QUrl>

QString ApiUrl::item(const QString& collection, const QString& id) {
  QString path = collection;
  if (!path.endsWith(QLatin1Char('/'))) {
    path += QLatin1Char('/');
  }
  return path + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

void ApiUrl::setQueryValue(QUrlQuery& query, const QString& key, const QString& value) {
  // QUrlQuery keeps a literal "+" as it is, which servers read as a space; input that is
  // already percent-encoded stays encoded.
  const QString encodedKey = QString::fromLatin1(QUrl::toPercentEncoding(key));
  query.removeAllQueryItems(encodedKey);
  query.addQueryItem(encodedKey, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}
