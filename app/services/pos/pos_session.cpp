/*
 * Builds a snapshot of who is working at the till and under which rules, then answers permission
 * and limit questions from it. `load` takes the identity from the settings store and the shop's
 * settings and staff policy from the local store's cache; a later change in either shows only
 * after another load. The limit and permission methods let an owner through first, then read the
 * merged policy. Both rule sets are loose JSON, so each method decides what a missing or malformed
 * value means.
 */
#include "services/pos/pos_session.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/json_values.h"
#include "db/database_helper.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/sync/device_service.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;

// A till flag is on for true, 1, "1" and "true" only: "True" or "yes" in a policy stays off,
// as the backend reads it.
bool isOn(const Json& value) {
  if (value.is_boolean()) {
    return value.get<bool>();
  }
  if (value.is_number()) {
    // Compared as a double, so 1 and 1.0 are on while 2 is off. Null and every other kind of value
    // fall through to off.
    return value.get<double>() == 1.0;
  }
  return value.is_string() && (value.get_ref<const std::string&>() == "1" || value.get_ref<const std::string&>() == "true");
}

std::optional<QString> stored(const SettingsKey<QString>& key) { return SettingsStore::instance().get(key); }

QString trimmedOrEmpty(const SettingsKey<QString>& key) { return stored(key).value_or(QString()).trimmed(); }

// The policy's number for `key`, or null. A value that does not read as a number counts as
// if the person's policy had not set it.
const Json& policyNumber(const Json& policy, const char* key) {
  // Null is passed on untouched because callers give it a meaning of its own: for
  // "max_cash_out_amount", null means no limit, while "abc" falls back to the default 2000.
  const Json& value = member(policy, key);
  return value.is_null() || json_values::number(value) ? value : member(PosSession::defaultPolicy(), key);
}

// The shop's cached settings and the actor's policy over the defaults. A failure leaves the
// defaults, and the settings when they were read before it.
void readCachedRules(PosLocalStore& store, const QString& userId, const QString& actorId, Json& settings,
                     Json& policy) {
  const DbResult<std::optional<PosLocalStore::Row>> cachedSettings = store.cachedSettings(userId);
  if (!cachedSettings) {
    return;
  }
  settings = cachedSettings.value().value_or(Json::object());
  const DbResult<std::vector<PosLocalStore::Row>> staff = store.cachedStaff(userId);
  if (!staff) {
    return;
  }
  for (const PosLocalStore::Row& person : staff.value()) {
    if (json_values::textOrEmpty(member(person, "staff_id")) == actorId) {
      const Json& own = member(person, "policy");
      if (own.is_object()) {
        // Merges key by key: a policy holding only "max_cash_out_amount": 500 keeps the other
        // defaults. An explicit null also overwrites its default, which is how a limit can be
        // lifted for one person.
        policy.update(own);
      }
      return;
    }
  }
}

}  // namespace

const SettingsKey<QString>& PosSession::counterNameKey() {
  static const SettingsKey<QString> key{QStringLiteral("counter_name")};
  return key;
}

const SettingsKey<qint64>& PosSession::counterNumberKey() {
  static const SettingsKey<qint64> key{QStringLiteral("counter_number")};
  return key;
}

std::optional<qint64> PosSession::numberOf(const Json& terminal) {
  const std::optional<qint64> number = json_values::strictWholeNumber(member(terminal, "number"));
  return number && *number > 0 ? number : std::nullopt;
}

// Kept static because `policyNumber` returns references into it, which must stay valid after the
// call.
const Json& PosSession::defaultPolicy() {
  static const Json defaults = {{"max_discount_pct", 10},   {"max_discount_amount", nullptr},
                                {"can_cash_out", 1},        {"max_cash_out_amount", 2000},
                                {"can_view_x_report", 0},   {"can_close_shift", 1},
                                {"blind_close", 1},         {"is_approver", 0}};
  return defaults;
}

QString PosSession::displayName() {
  // The first name that is not blank wins, the actor's before the shop's email; the user id is the
  // last resort, and the result is empty when that is missing too.
  for (const SettingsKey<QString>* key : {&keys::actorName, &keys::shopEmail}) {
    if (const QString value = trimmedOrEmpty(*key); !value.isEmpty()) {
      return value;
    }
  }
  return stored(keys::uid).value_or(QString());
}

// `api` is held by reference across the suspension, so it must outlive the returned task.
QCoro::Task<std::optional<PosSession>> PosSession::load(ApiService& api, std::optional<PosLocalStore> store) {
  const std::optional<QString> userId = stored(keys::shopId);
  // Without a user id of its own, the session acts under the shop's id.
  const std::optional<QString> actorId = stored(keys::uid) ? stored(keys::uid) : userId;
  if (userId && !stored(keys::deviceId)) {
    QCoro::Task<std::optional<QString>> registering = DeviceService::ensureDeviceRegistered(api);
    co_await std::move(registering);  // a failure leaves what it could store
  }
  // Read only after the registration above, which may just have stored it. If it is still missing
  // there is no session, since a session must name its terminal.
  const std::optional<QString> terminalId = stored(keys::deviceId);
  if (!userId || !actorId || !terminalId) {
    co_return std::nullopt;
  }
  if (!store) {
    store.emplace(DatabaseHelper::instance());
  }
  Json settings = Json::object();
  Json policy = defaultPolicy();
  readCachedRules(*store, *userId, *actorId, settings, policy);
  const QString counter = trimmedOrEmpty(counterNameKey());
  const std::optional<qint64> counterNumber = SettingsStore::instance().get(counterNumberKey());
  // The account type is lower-cased because `isOwner` compares with lower-case words; a missing
  // one reads as "owner". A blank counter name and a counter number of 0 or less both become
  // absent, the latter by the same rule as `numberOf`.
  co_return PosSession{.userId = *userId,
                       .actorId = *actorId,
                       .actorName = displayName(),
                       .accountType = stored(keys::accountType).value_or(QStringLiteral("owner")).toLower(),
                       .terminalId = *terminalId,
                       .counterName = counter.isEmpty() ? std::nullopt : std::optional(counter),
                       .counterNumber = counterNumber && *counterNumber > 0 ? counterNumber : std::nullopt,
                       .policy = std::move(policy),
                       .settings = std::move(settings)};
}

// Only two roles are written: an admin goes out as "owner", and an approver who is not an owner as
// "staff".
Json PosSession::attribution() const {
  return {{"actor_id", actorId.toStdString()},
          {"actor_name", actorName.toStdString()},
          {"actor_role", isOwner() ? "owner" : "staff"},
          {"terminal_id", terminalId.toStdString()}};
}

bool PosSession::isOwner() const { return accountType == u"owner" || accountType == u"admin"; }

// Being an approver makes someone a manager but lifts none of the limits below, which ask
// `isOwner` instead.
bool PosSession::isManager() const { return isOwner() || isOn(member(policy, "is_approver")); }

double PosSession::maxDiscountPct() const {
  if (isOwner()) {
    return 100;
  }
  return json_values::number(policyNumber(policy, "max_discount_pct")).value_or(10);
}

// No value means no limit, both for an owner and for a policy whose amount is null.
std::optional<double> PosSession::maxCashOut() const {
  if (isOwner()) {
    return std::nullopt;
  }
  return json_values::number(policyNumber(policy, "max_cash_out_amount"));
}

bool PosSession::canCashOut() const {
  // A null flag allows the cash-out, whereas in `canViewXReport` null counts as off.
  const Json& allowed = member(policy, "can_cash_out");
  return isOwner() || allowed.is_null() || isOn(allowed);
}

bool PosSession::canViewXReport() const { return isOwner() || isOn(member(policy, "can_view_x_report")); }

bool PosSession::blindClose() const {
  if (isOwner()) {
    return false;
  }
  // The default policy already sets this flag, so a session from `load` gets past this step only
  // when the person's own policy holds an explicit null. The shop's default then decides, and with
  // neither set the close is blind.
  if (const Json& own = member(policy, "blind_close"); !own.is_null()) {
    return isOn(own);
  }
  const Json& shopDefault = member(settings, "blind_close_default");
  return shopDefault.is_null() || isOn(shopDefault);
}

QList<double> PosSession::denominations() const {
  const Json& listed = member(settings, "denominations");
  // The built-in notes stand in only when there is no list at all. An empty list, or one without a
  // single number, gives an empty result; otherwise the shop's order is kept and unreadable items
  // are dropped.
  if (!listed.is_array()) {
    return {5000, 1000, 500, 100, 50, 20, 10};
  }
  QList<double> values;
  for (const Json& value : listed) {
    if (const std::optional<double> note = json_values::number(value)) {
      values.append(*note);
    }
  }
  return values;
}

double PosSession::varianceNoteThreshold() const {
  return json_values::number(member(settings, "variance_note_threshold")).value_or(0);
}

int PosSession::varianceNoteMinLength() const {
  const std::optional<double> length = json_values::number(member(settings, "variance_note_min_len"));
  if (!length) {
    return 15;
  }
  // Truncated; beyond an int's range it stops at the range's ends.
  return static_cast<int>(std::clamp(std::trunc(*length), double(std::numeric_limits<int>::min()),
                                     double(std::numeric_limits<int>::max())));
}
