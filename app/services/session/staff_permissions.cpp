/*
 * Turns the stored permission text into a map and answers from it whether an account may open a
 * page. stored reads the account type and the text from the settings store and has parse find the
 * map in whichever shape the text has; hasAccess lets manager accounts through before it looks at
 * the map. A text that cannot be read leaves the map empty, so a staff account is then granted
 * nothing.
 */
#include "services/session/staff_permissions.h"

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

using Json = nlohmann::ordered_json;

// A null member stands for an empty map; anything else must be an object.
Result<Json, StaffPermissions::Unreadable> objectOrEmpty(const Json& value, const char* what) {
  if (value.is_null()) {
    return Json::object();
  }
  if (!value.is_object()) {
    return StaffPermissions::Unreadable{QStringLiteral("%1 is not an object").arg(QLatin1String(what))};
  }
  return value;
}

}  // namespace

Result<Json, StaffPermissions::Unreadable> StaffPermissions::parse(const QString& stored) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
  // object either; the check below tells the two reasons apart.
  const Json decoded = Json::parse(stored.toStdString(), nullptr, false);
  if (!decoded.is_object()) {
    return StaffPermissions::Unreadable{decoded.is_discarded() ? QStringLiteral("not JSON")
                                                                 : QStringLiteral("not an object")};
  }
  // This member wins over subscription, even when it is null and so gives an empty map.
  if (decoded.contains("permissions")) {
    return objectOrEmpty(decoded["permissions"], "permissions");
  }
  if (!decoded.contains("subscription")) {
    return decoded;
  }
  Json subscription = decoded["subscription"];
  // A subscription kept as text needs a second parse; if that fails, the discarded value is caught
  // by the object check below.
  if (subscription.is_string()) {
    subscription = Json::parse(subscription.get<std::string>(), nullptr, false);
  }
  if (!subscription.is_object()) {
    return StaffPermissions::Unreadable{QStringLiteral("subscription is not an object")};
  }
  return objectOrEmpty(json_values::member(subscription, "permissions"), "permissions");
}

StaffPermissions StaffPermissions::stored(const QString& defaultAccountType, const char* failureLine) {
  const SettingsStore& store = SettingsStore::instance();
  StaffPermissions permissions(store.get(keys::accountType).value_or(defaultAccountType), Json::object());
  const QString text = store.get(keys::staffPermissions).value_or(QString());
  if (text.isEmpty()) {
    return permissions;
  }
  const Result<Json, Unreadable> map = parse(text);
  if (!map) {
    // The two texts are joined without a separator, so failureLine has to bring its own.
    qDebug("%s%s", failureLine, qUtf8Printable(map.error().reason));
    return permissions;
  }
  qDebug("Permissions: %s", json_values::text(map.value()).c_str());
  permissions.map_ = map.value();
  return permissions;
}

StaffPermissions::StaffPermissions(QString accountType, Json map)
    : accountType_(std::move(accountType)), map_(map.is_object() ? std::move(map) : Json::object()) {}

bool StaffPermissions::isManagerAccount() const {
  return accountType_ == QLatin1String("owner") || accountType_ == QLatin1String("admin");
}

bool StaffPermissions::hasAccess(const char* label) const {
  return isManagerAccount() || grants(json_values::member(map_, label));
}

bool StaffPermissions::grants(const Json& value) {
  if (value.is_number()) {
    // Numbers are compared as double, so 1 and 1.0 grant while 2 does not.
    return value.get<double>() == 1;
  }
  return !value.is_null() && json_values::textForm(value).toLower() == QLatin1String("true");
}
