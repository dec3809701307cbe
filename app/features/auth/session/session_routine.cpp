/*
 * Stores the identity, waits for its shop's currency and only then announces the profile to the
 * session state.
 */
#include "features/auth/session/session_routine.h"

#include "features/auth/session/session_text.h"
#include "screens/state/currency_provider.h"
#include "services/session/session_keys.h"
#include "services/session/session_state.h"

SessionRoutine::SessionRoutine(SessionState& session, CurrencyProvider& currency)
    : session_(session), currency_(currency) {}

QCoro::Task<SessionProfile> SessionRoutine::establish(SessionIdentity identity) {
  SessionKeys::write(identity);
  QCoro::Task<void> loading = currency_.loadCurrency(identity.shopId);
  co_await loading;
  // An identity without a shop name takes the stored one, and shopNameShown serves only when both
  // are missing or empty.
  const QString shopName = session_text::firstNonEmpty({identity.shopName, SessionKeys::shopName()}, identity.shopNameShown);
  SessionProfile profile{shopName, identity.accountType, identity.uid, identity.shopId};
  session_.establish(profile);
  co_return profile;
}
