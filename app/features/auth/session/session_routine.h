#pragma once

#include <qcoro/qcorotask.h>

#include "services/session/session_profile.h"
#include "services/session/session_identity.h"

class CurrencyProvider;
class SessionState;

// The one routine every way into the home screen ends with: the stored session at
// start, an owner's or a staff member's sign-in. It writes the whole identity in one
// change, tells the session state and loads the shop's currency, so the home screen
// never opens on a session that is half old and half new.
class SessionRoutine {
 public:
  SessionRoutine(SessionState& session, CurrencyProvider& currency);

  QCoro::Task<SessionProfile> establish(SessionIdentity identity);

 private:
  SessionState& session_;
  CurrencyProvider& currency_;
};
