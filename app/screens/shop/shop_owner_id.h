#pragma once

#include <QString>

namespace plugins {
class FirebaseAuth;
}  // namespace plugins

// The id of the owner whose user record holds the shop's settings: the stored owner id,
// else the stored shop id, else the account signed in at the identity provider (when one
// is given), else empty.
QString shopOwnerId(plugins::FirebaseAuth* auth);
