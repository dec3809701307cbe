/*
 * Keeps the state and rules of a staff login form apart from its widgets. The constructor fills
 * the permission map, setPermission changes it, problem checks the typed texts, and writtenForm
 * joins texts and permissions into the JSON to send. Whether record_ holds a value separates an
 * edit from a new login, and that decides the e-mail and password rules and what is written.
 */
#include "screens/staff/staff_form.h"

#include <QRegularExpression>

#include "core/json_values.h"
#include "services/session/staff_permissions.h"
#include "services/session/user_record.h"

namespace {

using Json = nlohmann::ordered_json;

// Trims just as problem() does, so the value that was checked is also the value that is sent.
std::string utf8(const QString& text) { return text.trimmed().toStdString(); }

// Local time as written without a zone: date, "T", time with milliseconds.
QString localStamp(const QDateTime& now) { return now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

}  // namespace

// Defaults go in first, which fixes the keys and their order, and stored values then replace them.
// A record that stores only "Repairing" changes that entry alone, and "POS" keeps its default of
// true. Stored keys outside kPermissions are not taken over.
StaffForm::StaffForm(std::optional<Json> record) : record_(std::move(record)) {
  for (const Permission& permission : kPermissions) {
    permissions_[permission.key] = permission.granted;
  }
  if (!record_) {
    return;
  }
  // This test only decides on the debug line; the read below falls back to an empty object by
  // itself.
  if (!json_values::member(*record_, "subscription").is_null() && !UserRecord(*record_).permissions()) {
    qDebug("Error parsing existing permissions");
  }
  const Json stored = UserRecord(*record_).permissions().value_or(Json::object());
  for (const Permission& permission : kPermissions) {
    if (stored.contains(permission.key)) {
      permissions_[permission.key] = StaffPermissions::grants(stored[permission.key]);
    }
  }
}

QString StaffForm::id() const {
  return record_ ? json_values::scalarText(json_values::member(*record_, "id")).value_or(QString()) : QString();
}

QString StaffForm::initialText(Field field) const {
  if (!record_) {
    return {};
  }
  switch (field) {
    case Field::Name:
      return json_values::textOrEmpty(json_values::member(*record_, "shop_name"));
    case Field::Phone:
      return json_values::textOrEmpty(json_values::member(*record_, "shop_contact_number"));
    case Field::Email:
      return json_values::textOrEmpty(json_values::member(*record_, "email"));
    // A stored password is never filled in; an edit starts with an empty field, which problem()
    // accepts.
    case Field::Password:
      return {};
  }
  return {};
}

// Unknown keys are ignored, so the map keeps exactly the keys of kPermissions.
void StaffForm::setPermission(const char* key, bool granted) {
  if (permissions_.contains(key)) {
    permissions_[key] = granted;
  }
}

std::optional<QString> StaffForm::problem(Field field, const QString& text) const {
  const QString value = text.trimmed();
  if (field == Field::Email) {
    if (isEdit()) {
      return std::nullopt;
    }
    if (value.isEmpty()) {
      return QStringLiteral("required");
    }
    return isEmail(value) ? std::nullopt : std::optional(QStringLiteral("invalid_email"));
  }
  if (field == Field::Password) {
    if (value.isEmpty()) {
      return isEdit() ? std::nullopt : std::optional(QStringLiteral("required"));
    }
    // The length is taken after trimming: "abc12" has 5 characters and fails, "abc123" has 6 and
    // passes. An edit may leave the field empty, but a password typed there must still be long
    // enough.
    return value.size() < kMinimumPasswordLength ? std::optional(QStringLiteral("password_length_error"))
                                                 : std::nullopt;
  }
  return value.isEmpty() ? std::optional(QStringLiteral("required")) : std::nullopt;
}

bool StaffForm::isEmail(const QString& text) {
  // Each domain part before the last may hold single hyphens between letters or digits, and the
  // last part is letters only: "shop-1.example" fits as a domain, "shop-.example" does not.
  static const QRegularExpression address(QRegularExpression::anchoredPattern(
      QStringLiteral(R"([A-Za-z0-9.!#$%&'*+\-/=?^_`{|}~]+@([A-Za-z0-9]+(-[A-Za-z0-9]+)*\.)+[A-Za-z]+)")));
  return address.match(text).hasMatch();
}

Json StaffForm::writtenForm(const Texts& texts, const std::optional<QString>& ownerId, const QDateTime& now) const {
  const Json createdAt = record_ ? json_values::member(*record_, "created_at") : Json();
  // An existing creation time is passed on as it stands, so an edit does not move the joining
  // date; without one, `now` is written, for example "2025-03-05T09:07:03.040".
  const Json subscription{{"permissions", permissions_},
                          {"joiningDate", createdAt.is_null() ? Json(localStamp(now).toStdString()) : createdAt}};
  Json form{{"accountType", "staff"},
            {"parentId", nullptr},
            {"branchId", ownerId ? Json(ownerId->toStdString()) : Json()},
            {"shopName", utf8(texts.name)},
            {"email", utf8(isEdit() ? initialText(Field::Email) : texts.email)},
            {"shopContactNumber", utf8(texts.phone)},
            {"subscription", json_values::text(subscription)}};
  // An edit leaves the password out of the record; StaffLoginSave sends it in a request of its
  // own.
  if (!isEdit()) {
    form["password"] = utf8(texts.password);
  }
  return form;
}

QString StaffForm::labelKeyOf(const QString& key) {
  for (const Permission& permission : kPermissions) {
    if (key == QLatin1String(permission.key)) {
      return QLatin1String(permission.labelKey);
    }
  }
  return key;
}
