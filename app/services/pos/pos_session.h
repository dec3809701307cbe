#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include "db/pos_local_store.h"
#include "platform/settings_key.h"

class ApiService;

// Who works at this till and under which rules, read afresh for every till operation: the
// shop, the acting person with their name and role, the terminal, the counter's name, the
// person's till policy and the shop's till settings as last cached. Never cached itself,
// so a new sign-in, policy or counter name counts at the next operation.
struct PosSession {
  using Json = nlohmann::ordered_json;

  // The counter's own name, written by the till.
  static const SettingsKey<QString>& counterNameKey();
  // The counter's number in the shop, as the till's bootstrap last gave it.
  static const SettingsKey<qint64>& counterNumberKey();
  // The number the backend gave a terminal object ("number"): a whole number above 0, else
  // nothing.
  static std::optional<qint64> numberOf(const Json& terminal);

  QString userId;
  QString actorId;
  QString actorName;
  QString accountType;
  QString terminalId;
  std::optional<QString> counterName;
  // Nothing until the backend has told this terminal its number.
  std::optional<qint64> counterNumber;
  // The defaults with the person's cached policy written over them, null values included.
  Json policy;
  // The shop's cached till settings; empty when none are cached.
  Json settings;

  // The session, registering the terminal first when it has no id yet; none while the
  // shop, the actor or the terminal is unknown. The policy and settings come from `store`,
  // by default the one over the application's database.
  static QCoro::Task<std::optional<PosSession>> load(ApiService& api, std::optional<PosLocalStore> store = std::nullopt);
  // The trimmed actor name, else the trimmed shop e-mail, else the uid as stored, else "".
  static QString displayName();
  // The till policy of a person the cache knows nothing about, in its fixed key order.
  static const Json& defaultPolicy();

  // Who did it and where, as stamped on the till's requests.
  Json attribution() const;
  bool isOwner() const;
  // May approve what the policy refuses, rename the counter and send its name.
  bool isManager() const;
  double maxDiscountPct() const;
  // In currency units; none for no limit.
  std::optional<double> maxCashOut() const;
  bool canCashOut() const;
  bool canViewXReport() const;
  // Whether the close hides the expected drawer figures until the count is locked.
  bool blindClose() const;
  // The note values of a cash count, in the order the shop lists them.
  QList<double> denominations() const;
  // In currency units.
  double varianceNoteThreshold() const;
  int varianceNoteMinLength() const;
};
