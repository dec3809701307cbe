#pragma once

#include <QString>
#include <QUrlQuery>

// The query of an order form's inventory read: each value percent-encoded ("+" too), and
// "user_id" always the signed-in shop (empty before a sign-in).
class InventoryQuery {
 public:
  // `path` followed by "?" and the query: "q" first, then `extra`, then "user_id".
  static QString path(const QString& path, const QString& q, const QList<std::pair<QString, QString>>& extra = {});
};
