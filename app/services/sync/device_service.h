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
  // The registration's idempotency key: the same for every attempt of one person at one
  // terminal, so that registrations kept offline collapse into one outbox entry. The
  // backend holds a key to the caller who first sent it, so the next person at the
  // terminal needs a key of their own.
  static QString registrationKey(const QString& deviceId, const QString& shop, const QString& user);
};
