#pragma once

#include <optional>

#include <QString>

// Who works for which shop, as one way into the home screen found out. SessionKeys
// writes all of it at once, so no reader ever sees half of one session and half of
// another.
struct SessionIdentity {
  // What becomes of the stored permission set.
  enum class Permissions {
    Keep,    // nothing new was learnt: the stored set stays
    Write,   // `permissions` replaces it
    Remove,  // owners have none
  };

  // The acting account: an owner's Firebase user id, a staff member's backend id.
  QString uid;
  // The shop (tenant) the account works for.
  QString shopId;
  // "owner", "admin" or "staff".
  QString accountType;
  QString actorName;
  QString shopEmail;
  // The shop's name as a record, a document or the store gave it. None leaves the stored
  // name as it is: a placeholder never reaches the store, where documents would print it
  // instead of the shop service's own default.
  std::optional<QString> shopName;
  // What the home screen calls the shop when no name was read and none is stored.
  QString shopNameShown;
  QString shopAddress;
  QString shopContactNumber;
  Permissions permissionsChange = Permissions::Keep;
  // JSON text of the permission set, for Permissions::Write.
  QString permissions;
};
