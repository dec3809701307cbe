#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

class ApiService;

// Order serials: the backend's next number, peeked to show it and claimed when an order
// is saved. Two terminals may peek the same number; only the claim hands it out once, so
// an order without a claimed number carries a provisional one of its own, never a peek's.
class OrderSerials {
 public:
  // The "nextSerial" the backend would hand out now, never a remembered answer; nothing
  // when it cannot tell.
  static QCoro::Task<std::optional<QString>> peek(ApiService& api, QString shopId);
  // Claims the next number for this order; nothing when the backend did not answer one.
  static QCoro::Task<std::optional<QString>> claim(ApiService& api, QString shopId);
  // The serial of an order saved without a claimed number: "OF-" and the time in
  // milliseconds since the epoch without its first two digits; a later millisecond than
  // the last one given, so two orders saved at once still differ.
  static QString offline(const QDateTime& now);
};
