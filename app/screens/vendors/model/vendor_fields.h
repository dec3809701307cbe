#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

// What the vendor screens read of a vendor's record, as leniently as the backend may
// write it.
class VendorFields {
 public:
  using Json = nlohmann::ordered_json;

  // A member as text ("" when absent or null): a number in its JSON form.
  static QString text(const Json& vendor, const char* key);
  // What the shop owes the vendor, in minor units: "current_balance" as a number or a
  // numeric text; 0 when absent or unreadable. Below 0 the vendor holds an advance.
  static qint64 balance(const Json& vendor);
  static bool isPayable(const Json& vendor) { return balance(vendor) > 0; }
};
