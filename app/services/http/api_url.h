#pragma once

#include <QString>
#include <QUrlQuery>

// Puts outside values into URLs without letting them change the URL's shape.
class ApiUrl {
 public:
  // The path of one item of a collection: "/api/sales" and "a/b" give "/api/sales/a%2Fb".
  // The id stays one path segment whatever characters it holds.
  static QString item(const QString& collection, const QString& id);

  // Sets `key` to `value`, replacing an earlier value. The value is percent-encoded,
  // "+" included, so that the backend reads back exactly what was given.
  static void setQueryValue(QUrlQuery& query, const QString& key, const QString& value);
  // Sets `key` as its bare name, without "=" ("?from&to"), replacing an earlier value.
  static void setBareName(QUrlQuery& query, const QString& key);
};
