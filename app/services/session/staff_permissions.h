#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include "plugins/result.h"

// Which pages an account may open: owners and admins open every page; a staff member
// opens those its permission map grants. The map comes from the stored permission text,
// which earlier writers left in three shapes: {"permissions": {...}}, a whole staff
// record whose "subscription" (an object, or that object as JSON text) holds
// "permissions", or the bare map.
class StaffPermissions {
 public:
  using Json = nlohmann::ordered_json;
  struct Unreadable {
    QString reason;
  };

  // The map of a stored permission text; an error saying why for a text that is not JSON,
  // not an object, or whose permission member is not an object.
  static Result<Json, Unreadable> parse(const QString& stored);

  // The stored account type (`defaultAccountType` when none is stored) and permission
  // map; an unreadable text leaves the map empty and writes `failureLine` and why.
  static StaffPermissions stored(const QString& defaultAccountType, const char* failureLine);

  StaffPermissions() = default;
  StaffPermissions(QString accountType, Json map);

  const QString& accountType() const { return accountType_; }
  const Json& map() const { return map_; }
  // Exactly "owner" or "admin".
  bool isManagerAccount() const;
  // A manager account, or a map value that grants (see grants()).
  bool hasAccess(const char* label) const;

  // Whether one stored permission value grants its page: true, a text "true" in any
  // letter case, or the number 1. Absent, null, false, 0, "1" and "yes" do not. Every
  // reader of permissions (the sidebar, the staff form and its details) reads them so.
  static bool grants(const Json& value);

 private:
  QString accountType_;
  Json map_ = Json::object();
};
