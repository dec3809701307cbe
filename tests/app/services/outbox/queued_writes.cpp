/*
 * Derives a queued write's key and body from its number alone, so a later check can rebuild both
 * and compare them with stored text without sharing anything with the process that wrote it.
 */
#include "queued_writes.h"

#include <string>
#include <vector>

namespace queued_writes {

using Json = nlohmann::ordered_json;

QString keyOf(qint64 number) {
  return QStringLiteral("key-%1").arg(number);
}

Json bodyOf(qint64 number) {
  return {{"user_id", "shop-1"}, {"number", number}, {"note", std::string(512, 'n')}};
}

bool isWholeEntryOf(const std::string& text, qint64 number) {
  // With exceptions off, text that breaks off midway parses to a discarded value, which is no
  // object and so fails below.
  const Json entry = Json::parse(text, nullptr, false);
  if (!entry.is_object()) {
    return false;
  }
  std::vector<std::string> names;
  for (const auto& member : entry.items()) {
    names.push_back(member.key());
  }
  const std::vector<std::string> expected{"id",   "idempotencyKey", "endpoint", "method",
                                          "body", "tenantId",       "timestamp"};
  const std::string key = keyOf(number).toStdString();
  // The names are compared first: looking up an absent member of a const object is undefined, and
  // && stops before it.
  return names == expected && entry["id"] == key && entry["idempotencyKey"] == key && entry["endpoint"] == kEndpoint &&
         entry["method"] == "POST" && entry["body"] == bodyOf(number) && entry["tenantId"] == "shop-1" &&
         entry["timestamp"].is_number_integer();
}

}  // namespace queued_writes
