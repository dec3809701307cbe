#include "services/pos/pos_write_interceptor.h"

#include <optional>

#include <QDateTime>

#include "core/json_values.h"
#include "db/database_helper.h"
#include "db/pos_local_store.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;
using json_values::scalarText;

// The record the backend made: a sale or movement's id, or a shift's uuid.
std::optional<QString> serverIdOf(const Json& data) {
  if (std::optional<QString> id = scalarText(member(data, "id"))) {
    return id;
  }
  if (std::optional<QString> shift = scalarText(member(member(data, "shift"), "shift_uuid"))) {
    return shift;
  }
  return scalarText(member(member(data, "movement"), "id"));
}

}  // namespace

QCoro::Task<Json> PosWriteInterceptor::beforeWrite(QString, QString, Json body, QString) { co_return body; }

void PosWriteInterceptor::afterLive(const QString& idempotencyKey, const ApiResponse& answer) {
  if (answer.status >= 200 && answer.status <= 299) {
    onSyncEvent(idempotencyKey, answer.body, true);
  }
}

void PosWriteInterceptor::afterDelete(const QString&, const ApiResponse&) {}

void PosWriteInterceptor::onSyncEvent(const QString& idempotencyKey, const Json& data, bool synced) {
  PosLocalStore store(DatabaseHelper::instance());
  const DbStatus marked =
      synced ? store.markSynced(idempotencyKey, serverIdOf(data))
             : store.markDead(idempotencyKey);
  if (!marked) {
    qWarning("%s", qUtf8Printable(QStringLiteral("[POS] ledger sync mark skipped: ") + marked.error().message));
  }
}

WriteHook PosWriteInterceptor::writeHook() {
  return WriteHook{&PosWriteInterceptor::beforeWrite, &PosWriteInterceptor::afterLive,
                   &PosWriteInterceptor::afterDelete,
                   [](const QString& idempotencyKey) { onSyncEvent(idempotencyKey, nullptr, false); }};
}
