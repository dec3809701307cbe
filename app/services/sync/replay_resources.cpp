#include "services/sync/replay_resources.h"

#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// "id", "_id", "uuid", "shift_uuid", "sale_id", "customerId", "vendorID".
bool isIdName(const std::string& name) {
  const QString text = QString::fromStdString(name);
  const QString lower = text.toLower();
  return lower == QStringLiteral("id") || lower == QStringLiteral("_id") || lower == QStringLiteral("uuid") ||
         lower.endsWith(QStringLiteral("_id")) || lower.endsWith(QStringLiteral("_uuid")) ||
         text.endsWith(QStringLiteral("Id")) || text.endsWith(QStringLiteral("ID")) ||
         text.endsWith(QStringLiteral("Uuid"));
}

void addId(const Json& value, const QString& shop, QSet<QString>& names) {
  QString id;
  if (value.is_string()) {
    id = QString::fromStdString(value.get<std::string>());
  } else if (value.is_number_integer()) {
    id = QString::number(value.get<qint64>());
  }
  if (!id.isEmpty() && id != shop) {
    names.insert(QStringLiteral("id:") + id);
  }
}

void addBodyIds(const Json& value, const QString& shop, QSet<QString>& names) {
  if (value.is_array()) {
    for (const Json& element : value) {
      addBodyIds(element, shop, names);
    }
    return;
  }
  if (!value.is_object()) {
    return;
  }
  for (const auto& [name, member] : value.items()) {
    if (isIdName(name)) {
      addId(member, shop, names);
    }
    addBodyIds(member, shop, names);
  }
}

}  // namespace

QSet<QString> ReplayResources::of(const QUrl& url, const QString& method, const Json& body, const QString& shop) {
  QSet<QString> names;
  const QString path = url.path(QUrl::FullyDecoded);
  // "/api/<collection>/<id>/<action>": what follows the collection names a record or an
  // action on the collection; the same name in a body is the same record.
  const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (qsizetype i = 2; i < segments.size(); ++i) {
    if (segments.at(i) != shop) {
      names.insert(QStringLiteral("id:") + segments.at(i));
    }
  }
  // A POST to a collection makes a record of its own; a PUT or PATCH changes the one its
  // path names.
  if (method != QStringLiteral("POST")) {
    names.insert(QStringLiteral("path:") + path);
  }
  addBodyIds(body, shop, names);
  return names;
}
