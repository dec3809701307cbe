#pragma once

#include <qcoro/qcorotask.h>

namespace plugins {
class FirebaseApp;
}  // namespace plugins

// What the application prepares, in this order, before its first screen: the language,
// the shop's tax settings, the identity provider, the local database and the till's
// write hook and sync listener. The terminal registration follows the first screen
// without delaying it.
class AppStartup {
 public:
  // Never fails: a step that cannot complete is logged and the next one runs.
  // `identityProvider` is the platform's Firebase app; without one owners cannot sign in.
  static QCoro::Task<void> prepare(plugins::FirebaseApp* identityProvider);
  // Registers the terminal of the session kept from an earlier run on a later turn of the
  // event loop; nobody waits for it.
  static void registerTerminalLater();

 private:
  static void chooseLanguage();
  static void initializeIdentityProvider(plugins::FirebaseApp* identityProvider);
  static void listenToSyncOutcomes();
};
