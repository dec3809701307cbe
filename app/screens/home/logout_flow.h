#pragma once

#include <qcoro/qcorotask.h>

class SessionCredentials;

namespace plugins {
class FirebaseAuth;
}  // namespace plugins

// Ends the session on this terminal: the settings are wiped but for the terminal's id,
// the outbox, the dead letters and the import flag; the identity provider signs out;
// the bearer token is forgotten; and the root navigator shows the sign-in page alone.
// The local database keeps everything.
class LogoutFlow {
 public:
  LogoutFlow(plugins::FirebaseAuth& auth, SessionCredentials& credentials);

  // A logout that owns its flow, so it finishes even once the page that asked is gone.
  static void start(plugins::FirebaseAuth& auth, SessionCredentials& credentials);

  QCoro::Task<> run();

 private:
  plugins::FirebaseAuth& auth_;
  SessionCredentials& credentials_;
};
