#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

class ApiService;

// Repair job serials, which the backend hands out per shop. Neither call ever fails:
// nothing stands for "no serial", whatever went wrong (logged).
class SerialRepairingService {
 public:
  // The serial the next job would get, without using it up; the cached read, so an
  // offline form still shows the last one seen.
  static QCoro::Task<std::optional<QString>> peekSerial(ApiService& api);
  // Uses the next serial up. Asked of the backend alone: a remembered answer belongs to
  // an earlier job, and handing it out again would give two jobs one serial.
  static QCoro::Task<std::optional<QString>> getNextSerial(ApiService& api);
};
