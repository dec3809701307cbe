#include "features/auth/session/session_routine.h"

#include "screens/state/currency_provider.h"
#include "services/session/session_keys.h"

SessionRoutine::SessionRoutine(CurrencyProvider& currency) : currency_(currency) {}

QCoro::Task<SessionProfile> SessionRoutine::establish(SessionIdentity identity) {
  SessionKeys::write(identity);
  QCoro::Task<void> loading = currency_.loadCurrency(identity.shopId);
  co_await loading;
  co_return SessionProfile{identity.shopName, identity.accountType, identity.uid, identity.shopId};
}
