#pragma once

#include <array>
#include <optional>

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

// The staff login form without its widgets: the initial values of a new login or of an
// edited record (its read form), the rules of each field, and the record that is sent.
// Permissions are read as the sidebar reads them, so that saving a record unchanged
// never takes a page away.
class StaffForm {
 public:
  using Json = nlohmann::ordered_json;
  enum class Field { Name, Phone, Email, Password };
  struct Texts {
    QString name;
    QString phone;
    QString email;
    QString password;
  };
  struct Permission {
    const char* key;       // the sidebar's page name
    const char* labelKey;  // its translation key
    bool granted;          // for a new login
  };
  static constexpr std::array<Permission, 6> kPermissions{{
      {"Dashboard", "perm_dashboard", true},
      {"Add Customer", "perm_add_customer", true},
      {"Search Customer", "perm_search_customer", true},
      {"Repairing", "perm_repairing", false},
      {"POS", "perm_pos", true},
      {"Stock Control", "perm_stock_control", false},
  }};
  static constexpr qsizetype kMinimumPasswordLength = 6;

  // A new login, or the edit of `record`.
  explicit StaffForm(std::optional<Json> record = std::nullopt);

  bool isEdit() const { return record_.has_value(); }
  // The record's id as text; empty for a new login.
  QString id() const;
  QString initialText(Field field) const;

  // The six permission keys in their order, each true or false.
  const Json& permissions() const { return permissions_; }
  void setPermission(const char* key, bool granted);

  // The translation key of the rule `text` breaks in `field`; nothing when it holds.
  // Texts are trimmed first; the e-mail of an edit is not the user's to change, and an
  // edit's password may stay empty.
  std::optional<QString> problem(Field field, const QString& text) const;
  // The whole text is one address; a comma before "@" or a domain without a dot is not.
  static bool isEmail(const QString& text);

  // The record sent: the written form, with the password for a new login. `ownerId` is
  // the shop the login belongs to; `now` dates a login that has no "created_at".
  Json writtenForm(const Texts& texts, const std::optional<QString>& ownerId,
                   const QDateTime& now = QDateTime::currentDateTime()) const;
  // The label key of a permission key; the key itself for any other.
  static QString labelKeyOf(const QString& key);

 private:
  std::optional<Json> record_;
  Json permissions_ = Json::object();
};
