/*
 * Makes numeric barcodes from the clock and repeats a write while the backend answers that the
 * code is in use. post hands send a callback that puts the code it is given into a copy of the
 * item; send awaits it, asks isTaken about the outcome and draws the next code from after. An
 * outcome other than that refusal ends the loop at once.
 */
#include "services/inventory/generated_barcode.h"

#include <QDateTime>

#include "services/sync/sync_service.h"
#include "core/json_values.h"

// Codes run from 1000000 to 9999999 and come round again every 9000000 ms, which is 2.5 hours. A
// time of -1 gives the offset 8999999 and so 9999999.
QString GeneratedBarcode::at(qint64 millisecondsSinceEpoch) {
  constexpr qint64 kRange = 9'000'000;
  // A clock set before 1970 still gives 7 digits.
  const qint64 offset = ((millisecondsSinceEpoch % kRange) + kRange) % kRange;
  return QString::number(1'000'000 + offset);
}

QString GeneratedBarcode::now() { return at(QDateTime::currentMSecsSinceEpoch()); }

QCoro::Task<GeneratedBarcode::Written> GeneratedBarcode::send(QString first, Write write) {
  Written written{.outcome = {}, .code = std::move(first)};
  for (int tries = 1;; ++tries) {
    QCoro::Task<WriteOutcome> writing = write(written.code);
    written.outcome = co_await std::move(writing);
    if (!isTaken(written.outcome) || tries == kMostTries) {
      co_return written;
    }
    written.code = after(written.code);
  }
}

QCoro::Task<WriteOutcome> GeneratedBarcode::post(ApiService& api, nlohmann::ordered_json item, QString endpoint) {
  const QString first = json_values::textOrEmpty(json_values::member(item, "barcode"));
  // The callback can run several times, so it holds its own item and endpoint and copies the item
  // for each try. `api` is held by reference and must outlive the whole send.
  QCoro::Task<Written> sending = send(first, [&api, item, endpoint](QString code) {
    nlohmann::ordered_json withCode = item;
    withCode["barcode"] = code.toStdString();
    return SyncService::queueRequest(std::move(withCode), endpoint, QStringLiteral("POST"), api);
  });
  co_return (co_await std::move(sending)).outcome;
}

bool GeneratedBarcode::isTaken(const WriteOutcome& outcome) {
  return outcome.kind == WriteOutcome::Kind::Refused && outcome.statusCode == 409 &&
         json_values::textOrEmpty(json_values::member(outcome.data, "code")) == QLatin1String("DUPLICATE_BARCODE");
}

// A refusal within the same millisecond would draw the same code again, so the clock is pushed on
// by one: 1000005 is followed by 1000006, and 9999999 by 1000000.
QString GeneratedBarcode::after(const QString& previous) {
  const qint64 clock = QDateTime::currentMSecsSinceEpoch();
  const QString next = at(clock);
  return next == previous ? at(clock + 1) : next;
}
