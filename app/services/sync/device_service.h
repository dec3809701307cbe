#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "services/http/api_service.h"

// This installation as a till terminal: an id made once and kept across logouts, and the
// short prefix the backend assigns to it.
class DeviceService {
 public:
  // Makes the terminal id when there is none and registers the terminal when it has no
  // prefix yet. Answers nothing once the terminal has its prefix; otherwise why not.
  static QCoro::Task<std::optional<QString>> ensureDeviceRegistered(ApiService& api);

 private:
  // The registration's idempotency key: the same for every attempt of one terminal, so
  // that registrations kept offline collapse into one outbox entry.
  static QString registrationKey(const QString& deviceId);
};
