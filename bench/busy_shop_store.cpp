/*
 * Gathers a queue of JSON outbox entries and a run of cached answers into one set of changes in
 * memory, then hands it to the given store in a single call.
 */
#include "busy_shop_store.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include "platform/settings_changes.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace busy_shop_store {

namespace {

constexpr int kCachedAnswerSize = 5000;
constexpr int kNoteSize = 700;

// Shaped like an outbox entry of a sale, with a note long enough to reach about 1 KB.
QString queuedEntry(int index) {
  // The index in hex, zero-padded to 32 digits, so each entry's id is distinct: 255 gives thirty
  // zeros and "ff".
  const std::string key = QStringLiteral("%1").arg(index, 32, 16, QLatin1Char('0')).toStdString();
  const nlohmann::ordered_json entry = {
      {"id", key},
      {"idempotencyKey", key},
      {"endpoint", "http://127.0.0.1:8080/api/sales"},
      {"method", "POST"},
      {"body",
       {{"user_id", "shop-1"}, {"customer_name", "Customer " + std::to_string(index)}, {"total", 125.5},
        {"items", {{{"sku", "LENS-" + std::to_string(index)}, {"qty", 2}}}}, {"note", std::string(kNoteSize, 'n')}}},
      {"tenantId", "shop-1"},
      {"timestamp", 1700000000000 + index}};
  return QString::fromStdString(entry.dump());
}

}  // namespace

QString cacheKey(int index) {
  return QStringLiteral("http://127.0.0.1:8080/api/sales_{\"page\":%1}").arg(index);
}

void fill(SettingsStore& store) {
  SettingsChanges changes;
  QStringList queue;
  for (int i = 0; i < kQueuedEntries; ++i) {
    queue.append(queuedEntry(i));
  }
  // The whole queue is one setting, while each cached answer below gets its own.
  changes.set(keys::outbox, queue);
  // 5,000 fill characters plus 11 of JSON around them, so 10,000 answers come to about 50 million
  // characters.
  const QString answer = QStringLiteral("{\"data\":\"%1\"}").arg(QString(kCachedAnswerSize, QLatin1Char('x')));
  for (int i = 0; i < kCachedAnswers; ++i) {
    changes.set(keys::httpCache(cacheKey(i)), answer);
  }
  store.apply(std::move(changes));
}

}  // namespace busy_shop_store
