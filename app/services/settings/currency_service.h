#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "services/http/api_result.h"

class ApiService;

// Reads and writes the shop's currency symbol, with its country code, in the shop's user
// record through the REST client: reads fall back on its cache, and a write the backend
// cannot take now waits in the outbox.
class CurrencyService {
 public:
  explicit CurrencyService(ApiService& api);

  // The symbol shown until the shop's own is stored: the rupee sign.
  static QString defaultSymbol() { return QStringLiteral("\u20A8"); }

  // The record's symbol; nothing when the record cannot be read, has none or holds
  // something other than text there.
  QCoro::Task<std::optional<QString>> fetchCurrency(QString userId);
  // The backend's answer, or the offline acknowledgement when the write was kept for the
  // next sync; an error when the backend refused it or the write could not be kept.
  QCoro::Task<ApiResult> saveCurrency(QString countryCode, QString currency, QString userId);

 private:
  ApiService& api_;
};
