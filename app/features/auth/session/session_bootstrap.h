#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>

#include "services/session/session_profile.h"
#include "features/auth/session/session_routine.h"
#include "features/auth/session/session_services.h"
#include "firebase_auth/firebase_auth.h"
#include "services/session/user_record_reader.h"

class SessionCredentials;

namespace plugins {
class Firestore;
}

// Rebuilds the session at start: from Firebase's verified owner, or from the session
// stored by an earlier run, refreshed from the backend where it answers. A stored
// session opens the shop without the network, so every read has a fallback and
// nothing here ever fails; its problems are log lines.
class SessionBootstrap {
 public:
  using Json = nlohmann::ordered_json;

  // How long the owner's reload and users document may hold up the first page.
  struct TimeLimits {
    std::chrono::milliseconds userReload{2000};
    std::chrono::milliseconds usersDocument{2000};
  };

  explicit SessionBootstrap(const SessionServices& services);
  SessionBootstrap(const SessionServices& services, TimeLimits limits);

  // The profile for the home screen, or nothing when there is no session to open.
  QCoro::Task<std::optional<SessionProfile>> run(std::optional<plugins::FirebaseUser> user);
  // The same, with the task owning the bootstrap: it runs to its end even once whoever
  // started it is gone.
  static QCoro::Task<std::optional<SessionProfile>> runOwned(std::unique_ptr<SessionBootstrap> bootstrap,
                                                             std::optional<plugins::FirebaseUser> user);

 private:
  QCoro::Task<std::optional<SessionProfile>> choosePath(std::optional<plugins::FirebaseUser> user);
  QCoro::Task<std::optional<SessionProfile>> ownerPath(plugins::FirebaseUser user);
  QCoro::Task<std::optional<SessionProfile>> storedSessionPath(std::optional<plugins::FirebaseUser> user);
  // The stored session as it stands, with `shopId` as its shop.
  QCoro::Task<SessionProfile> openStoredSession(QString actingId, QString shopId, QString defaultShopName);
  QCoro::Task<std::optional<Json>> readUsersDocument(QString uid);
  QCoro::Task<> reloadUser();

  plugins::FirebaseAuth& auth_;
  plugins::Firestore& firestore_;
  SessionCredentials& credentials_;
  SessionRoutine routine_;
  UserRecordReader records_;
  TimeLimits limits_;
};
