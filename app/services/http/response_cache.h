#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QByteArrayView>
#include <QString>

#include <nlohmann/json.hpp>

#include "services/http/json_text_kind.h"

// The REST client's response cache: the last answer to each GET, by its URL and query
// parameters, kept as rows of the local database so that reads can be answered offline.
// Storing an answer writes its row only. A failure is logged and answers as no copy.
class ResponseCache {
 public:
  using Json = nlohmann::ordered_json;

  // The key of a read: its URL and its parameters (an object, or null for none).
  static QString keyOf(const QString& url, const Json& params);
  static std::optional<Json> find(const QString& key);
  // Hands the text kept under the key to `read`, for a caller that reads it itself; false
  // when nothing is kept or `read` finds no JSON in it.
  static bool read(const QString& key, const std::function<JsonTextKind(QByteArrayView)>& read);
  // Keeps the answer, its JSON text (UTF-8) as the backend wrote it, in place of the
  // key's older one.
  static void store(const QString& key, QByteArrayView json);
  // Forgets the key's answer, so that nothing serves it any more.
  static void remove(const QString& key);

 private:
  static std::optional<std::string> findText(const QString& key);
  static void reportNotJson();
};
