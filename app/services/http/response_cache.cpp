/*
 * Keeps answers as text rows and asks SettingsToDatabaseMove for the database on each call. Both
 * ways of reading go through findText(), which turns a failed open, a failed query, a missing row
 * and an empty text alike into no result. Database errors are logged here and not passed on to the
 * caller.
 */
#include "services/http/response_cache.h"

#include <string_view>

#include <QDateTime>

#include "core/json_values.h"
#include "core/log_line.h"
#include "db/response_cache_table.h"
#include "db/sqlite_database.h"
#include "services/outbox/settings_to_database_move.h"

QString ResponseCache::keyOf(const QString& url, const Json& params) {
  const QString paramsText = params.is_null() ? QString() : QString::fromStdString(json_values::text(params));
  // The underscore stays even without parameters: "/items" with null gives "/items_".
  return url + QStringLiteral("_") + paramsText;
}

std::optional<std::string> ResponseCache::findText(const QString& key) {
  const DbResult<SqliteDatabase*> opened = SettingsToDatabaseMove::database();
  // A failed open is carried on as a failed lookup, so that one check below handles both.
  DbResult<std::optional<std::string>> text =
      opened ? ResponseCacheTable::find(*opened.value(), key) : DbResult<std::optional<std::string>>(opened.error());
  if (!text) {
    logLine(QStringLiteral("Disk cache load notice: ") + text.error().message);
    return std::nullopt;
  }
  if (!text.value() || text.value()->empty()) {
    return std::nullopt;
  }
  return std::move(*text.value());
}

void ResponseCache::reportNotJson() { logLine(QStringLiteral("Disk cache load notice: the cached text is not JSON")); }

std::optional<ResponseCache::Json> ResponseCache::find(const QString& key) {
  const std::optional<std::string> text = findText(key);
  if (!text) {
    return std::nullopt;
  }
  // With exceptions turned off, a broken text comes back as a discarded value instead of throwing.
  Json cached = Json::parse(*text, nullptr, false);
  if (cached.is_discarded()) {
    reportNotJson();
    return std::nullopt;
  }
  return cached;
}

bool ResponseCache::read(const QString& key, const std::function<JsonTextKind(QByteArrayView)>& read) {
  const std::optional<std::string> text = findText(key);
  if (!text) {
    return false;
  }
  // The view points into `text`, which ends with this call, so `read` must not keep it. A kept
  // JSON null still counts as read.
  if (read(QByteArrayView(text->data(), qsizetype(text->size()))) == JsonTextKind::NotJson) {
    reportNotJson();
    return false;
  }
  return true;
}

void ResponseCache::store(const QString& key, QByteArrayView json) {
  const DbResult<SqliteDatabase*> opened = SettingsToDatabaseMove::database();
  const DbStatus stored =
      opened ? ResponseCacheTable::store(*opened.value(), key,
                                         std::string_view(json.data(), static_cast<std::size_t>(json.size())),
                                         QDateTime::currentMSecsSinceEpoch())
             : DbStatus(opened.error());
  if (!stored) {
    logLine(QStringLiteral("Disk cache save notice: ") + stored.error().message);
  }
}

void ResponseCache::remove(const QString& key) {
  const DbResult<SqliteDatabase*> opened = SettingsToDatabaseMove::database();
  const DbStatus removed = opened ? ResponseCacheTable::remove(*opened.value(), key) : DbStatus(opened.error());
  if (!removed) {
    logLine(QStringLiteral("Disk cache removal notice: ") + removed.error().message);
  }
}
