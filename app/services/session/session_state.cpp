/*
 * Holds the session profile in memory: the constructor fills it from SessionKeys, with empty text
 * for whatever is not stored, and establish replaces it whole before it emits changed.
 */
#include "services/session/session_state.h"

#include <utility>

#include "services/session/session_keys.h"

SessionState::SessionState(QObject* parent) : QObject(parent) {
  profile_.shopName = SessionKeys::shopName().value_or(QString());
  profile_.role = SessionKeys::accountType().value_or(QString());
  profile_.uid = SessionKeys::storedId().value_or(QString());
  profile_.branchId = SessionKeys::shopId().value_or(QString());
}

void SessionState::establish(SessionProfile profile) {
  profile_ = std::move(profile);
  emit changed();
}
