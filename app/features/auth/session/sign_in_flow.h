#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <nlohmann/json.hpp>

#include "features/auth/session/session_routine.h"
#include "features/auth/session/session_services.h"
#include "features/auth/session/sign_in_outcome.h"
#include "firebase_core/firebase_result.h"
#include "services/session/user_record_reader.h"

class ApiService;
class SessionCredentials;

namespace plugins {
class FirebaseAuth;
class Firestore;
struct FirebaseUser;
}  // namespace plugins

// One sign-in attempt with an e-mail and a password. The backend's login answers for
// staff; anyone it does not refuse goes on to Firebase Authentication, where only
// owners with a verified e-mail get in. Both kinds end in SessionRoutine::establish
// and the terminal's registration. The password goes to the two services and is
// neither logged nor kept.
class SignInFlow {
 public:
  using Json = nlohmann::ordered_json;

  explicit SignInFlow(const SessionServices& services);

  // Both are trimmed first.
  QCoro::Task<SignInOutcome> signIn(QString email, QString password);

  // Whether an attempt is under way anywhere: the session gate then leaves the user
  // Firebase reports to this flow instead of starting a bootstrap of its own.
  static bool isRunning();

 private:
  QCoro::Task<SignInOutcome> signInAsStaff(Json account, QString token, QString typedEmail);
  QCoro::Task<SignInOutcome> signInAsOwner(QString email, QString password);
  struct OwnerAccount {
    QString accountType;
    QString shopId;
  };

  // The owner's users document (an empty object when there is none), stamped with
  // this sign-in.
  QCoro::Task<plugins::FirebaseResult<Json>> stampUsersDocument(QString uid);
  // The owner's backend record: updated when the backend has it, registered when it
  // has none, left alone when its answer does not say. Never ends the attempt.
  QCoro::Task<OwnerAccount> syncOwnerRecord(plugins::FirebaseUser user, SessionIdentity shop);

  ApiService& api_;
  plugins::FirebaseAuth& auth_;
  plugins::Firestore& firestore_;
  SessionCredentials& credentials_;
  SessionRoutine routine_;
  UserRecordReader records_;

  static inline int running_ = 0;
};
