/*
 * Runs the logout as a coroutine, one step after another: settings, identity provider, bearer
 * token, then the sign-in page.
 */
#include "screens/home/logout_flow.h"

#include "core/navigator.h"
#include "core/navigator_key.h"
#include "core/routes.h"
#include "features/auth/session/session_credentials.h"
#include "firebase_auth/firebase_auth.h"
#include "platform/settings_store.h"
#include "services/outbox/offline_queue.h"

#include <memory>

namespace {

// The frame owns the flow.
QCoro::Task<> runOwned(std::unique_ptr<LogoutFlow> flow) {
  QCoro::Task<> running = flow->run();
  co_await running;
}

}  // namespace

LogoutFlow::LogoutFlow(plugins::FirebaseAuth& auth, SessionCredentials& credentials)
    : auth_(auth), credentials_(credentials) {}

void LogoutFlow::start(plugins::FirebaseAuth& auth, SessionCredentials& credentials) {
  // The flow moves into the coroutine's frame and lives until run() ends. Dropping the returned
  // task does not stop a QCoro coroutine.
  static_cast<void>(runOwned(std::make_unique<LogoutFlow>(auth, credentials)));
}

QCoro::Task<> LogoutFlow::run() {
  qDebug("Logout: wiping the session, keeping the outbox");
  // A failed write of the settings file is only logged; the sign-out goes on.
  const bool wiped = OfflineQueue::clearSessionKeepingQueue(SettingsStore::instance());
  qDebug("Logout: session wiped%s", wiped ? "" : " in memory; the settings file was not written");
  QCoro::Task<> signingOut = auth_.signOut();
  co_await signingOut;
  QCoro::Task<> forgetting = credentials_.forget();
  co_await forgetting;
  // Looked up after the waits, since the navigator may be gone by then.
  if (Navigator* navigator = navigatorKey.navigator()) {
    navigator->replaceAllNamed(routes::signIn);
  }
}
