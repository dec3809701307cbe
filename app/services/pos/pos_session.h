#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "platform/settings_key.h"

class ApiService;

// Who works at this till and where, read afresh from the session keys for every till
// operation: the shop, the acting person with their name and role, the terminal and the
// counter's name. Never cached, so a new sign-in or counter name counts at once.
struct PosSession {
  // The counter's own name, written by the till.
  static const SettingsKey<QString>& counterNameKey();

  QString userId;
  QString actorId;
  QString actorName;
  QString accountType;
  QString terminalId;
  std::optional<QString> counterName;

  // The session, registering the terminal first when it has no id yet; none while the
  // shop, the actor or the terminal is unknown.
  static QCoro::Task<std::optional<PosSession>> load(ApiService& api);
  // The trimmed actor name, else the trimmed shop e-mail, else the uid as stored, else "".
  static QString displayName();
};
