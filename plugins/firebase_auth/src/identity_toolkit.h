#pragma once

#include <QNetworkAccessManager>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "firebase_core/firebase_result.h"
#include "service_endpoint.h"

namespace plugins {

// The Identity Toolkit and Secure Token REST calls, with their answers as JSON and
// their errors mapped to the client SDK's codes.
class IdentityToolkit {
 public:
  IdentityToolkit();

  // {"idToken", "refreshToken", "expiresIn", "localId", "email", ...}
  QCoro::Task<FirebaseResult<nlohmann::ordered_json>> signInWithPassword(QString apiKey, QString email,
                                                                         QString password);
  QCoro::Task<FirebaseResult<nlohmann::ordered_json>> signUp(QString apiKey, QString email, QString password);
  // {"users": [{"localId", "email", "emailVerified", ...}]}
  QCoro::Task<FirebaseResult<nlohmann::ordered_json>> lookup(QString apiKey, QString idToken);
  // requestType "VERIFY_EMAIL" with the ID token, or "PASSWORD_RESET" with the e-mail.
  QCoro::Task<FirebaseStatus> sendOobCode(QString apiKey, nlohmann::ordered_json request);
  // {"id_token", "refresh_token", "expires_in", "user_id"}
  QCoro::Task<FirebaseResult<nlohmann::ordered_json>> refresh(QString apiKey, QString refreshToken);

 private:
  QCoro::Task<FirebaseResult<nlohmann::ordered_json>> accounts(QString operation, QString apiKey,
                                                               nlohmann::ordered_json body);

  QNetworkAccessManager network_;
  ServiceEndpoint identityEndpoint_;
  ServiceEndpoint tokenEndpoint_;
};

}  // namespace plugins
