#include "services/pos/pos_write_interceptor.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "core/json_values.h"
#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "services/pos/shift_math.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;
using json_values::scalarText;
using json_values::textOrEmpty;

const std::array<QString, 5> kLedgerKinds{QStringLiteral("sale"), QStringLiteral("advance"), QStringLiteral("balance"),
                                         QStringLiteral("return"), QStringLiteral("expense")};

QDateTime nowUnlessGiven(const std::optional<QDateTime>& moment) {
  return moment.value_or(QDateTime::currentDateTime());
}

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

QString PosWriteInterceptor::classify(const Json& body) {
  const QString own = textOrEmpty(member(body, "txn_kind"));
  if (std::find(kLedgerKinds.begin(), kLedgerKinds.end(), own) != kLedgerKinds.end()) {
    return own;
  }
  const QString type = textOrEmpty(member(body, "type")).toLower();
  const QString remarks = textOrEmpty(member(body, "remarks"));
  if (type == QLatin1String("expense")) {
    return QStringLiteral("expense");
  }
  // The markers are segments after the " | " that joins them: a bare "ADV_PAID:" at the
  // start is no marker.
  if (remarks.contains(QLatin1String("| ADV_PAID:"))) {
    return QStringLiteral("advance");
  }
  if (remarks.contains(QLatin1String("| ADV_AMT:"))) {
    return QStringLiteral("balance");
  }
  if (type == QLatin1String("repairing") && remarks.contains(QLatin1String("advance"), Qt::CaseInsensitive)) {
    return QStringLiteral("advance");
  }
  return QStringLiteral("sale");
}

QString PosWriteInterceptor::tenderOf(const Json& paymentMethod) {
  const QString method = textOrEmpty(paymentMethod).trimmed().toLower();
  if (method.isEmpty() || method == QLatin1String("cash")) {
    return QStringLiteral("cash");
  }
  if (method == QLatin1String("bank") || method == QLatin1String("bank transfer") ||
      method == QLatin1String("transfer")) {
    return QStringLiteral("bank");
  }
  if (method == QLatin1String("card") || method == QLatin1String("wallet")) {
    return method;
  }
  return QStringLiteral("other");
}

Tenders PosWriteInterceptor::tendersOf(const Json& body, const QString& kind) {
  Tenders tenders;
  const Json& payments = member(body, "payments");
  if (payments.is_array() && !payments.empty()) {
    for (const Json& payment : payments) {
      if (payment.is_object()) {
        tenders.add(textOrEmpty(member(payment, "tender")), paisa(member(payment, "amount")));
      }
    }
  } else {
    tenders.add(tenderOf(member(body, "payment_method")), paisa(member(body, "amount")));
  }
  if (kind == QLatin1String("expense")) {
    return Tenders{.cash = -tenders.cash};
  }
  return tenders;
}

qint64 PosWriteInterceptor::paisa(const Json& value) {
  const std::optional<double> amount = json_values::number(value);
  return amount ? ShiftMath::toPaisa(*amount) : 0;
}

QString PosWriteInterceptor::localDate(std::optional<QDateTime> moment) {
  return nowUnlessGiven(moment).toString(QStringLiteral("yyyy-MM-dd"));
}

QString PosWriteInterceptor::localIsoWithOffset(std::optional<QDateTime> moment) {
  const QDateTime at = nowUnlessGiven(moment);
  const int offset = utcOffsetMinutes(at);
  const int minutes = std::abs(offset);
  return at.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + QLatin1Char(offset < 0 ? '-' : '+') +
         QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

int PosWriteInterceptor::utcOffsetMinutes(std::optional<QDateTime> moment) {
  // Integer division truncates toward zero, as an offset with stray seconds is written.
  return nowUnlessGiven(moment).offsetFromUtc() / 60;
}

const QRegularExpression& PosWriteInterceptor::salesCollection() {
  static const QRegularExpression pattern(QStringLiteral("/api/sales/?$"));
  return pattern;
}

const QRegularExpression& PosWriteInterceptor::saleItem() {
  static const QRegularExpression pattern(QStringLiteral("/api/sales/([^/?#]+)/?$"));
  return pattern;
}

const QRegularExpression& PosWriteInterceptor::prescriptions() {
  static const QRegularExpression pattern(QStringLiteral("/api/prescriptions(/[^/?#]+)?/?$"));
  return pattern;
}

const QRegularExpression& PosWriteInterceptor::repairing() {
  static const QRegularExpression pattern(QStringLiteral("/api/repairing/?$"));
  return pattern;
}

const QRegularExpression& PosWriteInterceptor::repairItem() {
  static const QRegularExpression pattern(QStringLiteral("/api/repairing/([^/?#]+)/?$"));
  return pattern;
}
