#pragma once

#include <initializer_list>
#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// Reads an account's user record as the shop backend answers it. Writers have used two
// spellings for most members over the years, so each reader tries the names in a fixed
// order: the snake_case name first, then the lowerCamelCase one. A member that is null
// counts as absent everywhere.
class UserRecord {
 public:
  using Json = nlohmann::ordered_json;

  // Anything but a JSON object reads as a record without members.
  explicit UserRecord(Json record);

  std::optional<QString> id() const;
  std::optional<QString> email() const;
  // "owner", "admin" or "staff" as the backend records it.
  std::optional<QString> accountType() const;
  // The branch the backend records for an owner's account.
  std::optional<QString> branchId() const;
  // The shop (tenant) an account belongs to, under any of the names staff records and
  // owner records have carried it.
  std::optional<QString> linkedShopId() const;
  // In a staff member's record this is the staff member's name.
  std::optional<QString> shopName() const;
  std::optional<QString> shopAddress() const;
  std::optional<QString> shopContactNumber() const;
  // The "permissions" object inside "subscription", which is an object or its JSON text.
  std::optional<Json> permissions() const;
  // Only a text counts: anything else is not a symbol.
  std::optional<QString> currency() const;

  // The tax settings, with the defaults of a record that lacks them.
  bool isTaxEnabled() const;
  QString taxLabel() const;
  // 0 when absent, when it does not read as a number, and when it is not finite.
  double taxPercentage() const;
  QString taxNumber() const;
  bool isTaxInclusive() const;
  QString taxQrCodeType() const;

 private:
  // The first of `names` that is present and not null; null when there is none.
  const Json& first(std::initializer_list<const char*> names) const;
  std::optional<QString> text(std::initializer_list<const char*> names) const;
  bool flag(std::initializer_list<const char*> names) const;

  Json record_;
};
