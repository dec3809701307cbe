#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// One money event of the till, to be written as a ledger row. Amounts are signed minor
// units: money into the drawer is positive, money out of it negative.
struct LedgerDraft {
  QString id;
  QString tenantId;
  QString kind;
  QString actorId;
  QString actorName;
  QString endpoint;
  QString method;
  // The request body the row mirrors; the insert adds the row's "terminal_seq" to it.
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  QString idempotencyKey;
  std::optional<QString> shiftUuid;
  std::optional<QString> refSaleId;
  std::optional<QString> serial;
  qint64 gross = 0;
  qint64 discount = 0;
  qint64 net = 0;
  qint64 cash = 0;
  qint64 card = 0;
  qint64 bank = 0;
  qint64 wallet = 0;
  qint64 other = 0;
  std::optional<QString> reasonCode;
  std::optional<QString> note;
  // "queued", or "synced" for a row that is never sent (a void).
  QString syncState = QStringLiteral("queued");
};
