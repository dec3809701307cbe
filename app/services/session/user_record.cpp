/*
 * Gives typed access to a user record whose members may be spelled in several ways. Most readers
 * name the spellings they accept and go through first, which yields the first one that is present
 * and not null; text, flag and the tax readers then convert that value and fill in defaults. The
 * branch and linked shop ids go through idText instead, which also passes over the text "null".
 * The constructor swaps anything that is not an object for an empty one, so the readers need no
 * check of their own.
 */
#include "services/session/user_record.h"

#include <utility>

#include "core/json_values.h"
#include "plugins/json_depth.h"

namespace {

using Json = UserRecord::Json;
using json_values::textForm;

bool isNullText(const Json& value) { return value.is_null() || textForm(value) == QStringLiteral("null"); }

// The first of `names` whose value is neither null nor the text "null".
std::optional<QString> idText(const Json& record, std::initializer_list<const char*> names) {
  // An unusable value moves the search on to the next name: {"branch_id": "null", "parent_id":
  // "7"} gives 7.
  for (const char* name : names) {
    const Json& value = json_values::member(record, name);
    if (!isNullText(value)) {
      return textForm(value);
    }
  }
  return std::nullopt;
}

}  // namespace

UserRecord::UserRecord(Json record) : record_(record.is_object() ? std::move(record) : Json::object()) {}

std::optional<QString> UserRecord::id() const { return text({"id"}); }

std::optional<QString> UserRecord::email() const { return text({"email"}); }

std::optional<QString> UserRecord::accountType() const { return text({"account_type"}); }

std::optional<QString> UserRecord::branchId() const { return idText(record_, {"branch_id"}); }

// The order decides when a record holds several of these: a branch id wins over a parent id, and
// an owner id is used last.
std::optional<QString> UserRecord::linkedShopId() const {
  return idText(record_, {"branch_id", "branchId", "parent_id", "parentId", "owner_id", "ownerId"});
}

std::optional<QString> UserRecord::shopName() const { return text({"shop_name", "shopName"}); }

std::optional<QString> UserRecord::shopAddress() const { return text({"shop_address", "shopAddress"}); }

std::optional<QString> UserRecord::shopContactNumber() const {
  return text({"shop_contact_number", "shop_contact", "shopContactNumber"});
}

std::optional<UserRecord::Json> UserRecord::permissions() const {
  const Json& subscription = first({"subscription"});
  // A subscription sent as text is parsed before it is searched. Permissions that are not an
  // object, an empty list included, count as none.
  const Json container =
      subscription.is_string() ? plugins::parseOutsideJson(subscription.get<std::string>()) : subscription;
  const Json& found = json_values::member(container, "permissions");
  if (!found.is_object()) {
    return std::nullopt;
  }
  return found;
}

std::optional<QString> UserRecord::currency() const {
  const Json& value = first({"currency"});
  if (!value.is_string()) {
    return std::nullopt;
  }
  return QString::fromStdString(value.get<std::string>());
}

bool UserRecord::isTaxEnabled() const { return flag({"is_tax_enabled", "isTaxEnabled"}); }

QString UserRecord::taxLabel() const {
  const QString label = text({"tax_label", "taxLabel"}).value_or(QString());
  // An empty label gets the same default as an absent one, but a label made only of blanks is
  // kept.
  return label.isEmpty() ? QStringLiteral("VAT") : label;
}

double UserRecord::taxPercentage() const {
  return json_values::number(first({"tax_percentage", "taxPercentage"})).value_or(0.0);
}

QString UserRecord::taxNumber() const { return text({"tax_number", "taxNumber"}).value_or(QString()); }

bool UserRecord::isTaxInclusive() const { return flag({"is_tax_inclusive", "isTaxInclusive"}); }

QString UserRecord::taxQrCodeType() const {
  // Only an absent or null type gets the default; an empty text is returned as it is.
  return text({"tax_qr_code_type", "taxQrCodeType"}).value_or(QStringLiteral("zatca"));
}

const UserRecord::Json& UserRecord::first(std::initializer_list<const char*> names) const {
  return json_values::firstPresent(record_, names);
}

std::optional<QString> UserRecord::text(std::initializer_list<const char*> names) const {
  const Json& value = first(names);
  if (value.is_null()) {
    return std::nullopt;
  }
  return textForm(value);
}

bool UserRecord::flag(std::initializer_list<const char*> names) const { return json_values::isTruthy(first(names)); }
