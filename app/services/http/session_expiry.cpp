#include "services/http/session_expiry.h"

#include "services/http/session_token.h"

namespace {

// A token dropped after the refusal (a failed refresh, say) is no new sign-in.
bool sameSession(const std::optional<QString>& refused, const QString& token) {
  return refused && (token == *refused || token.isEmpty());
}

}  // namespace

void SessionExpiry::report(const QString& sentToken) {
  if (sentToken != SessionToken::current() || sameSession(refusedToken_, sentToken)) {
    return;
  }
  refusedToken_ = sentToken;
  qWarning("🔒 The backend refused the session's sign-in (HTTP 401); the user must sign in again.");
  emit expired();
}

bool SessionExpiry::hasExpired() const { return sameSession(refusedToken_, SessionToken::current()); }
