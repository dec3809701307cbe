#pragma once

#include <QString>

class ApiService;
class CurrencyProvider;
class SessionCredentials;
class SessionState;

namespace plugins {
class FirebaseAuth;
class Firestore;
}  // namespace plugins

// What the session's flows work with: the REST client, the identity provider and its
// users documents, and the state the composition root owns (who is signed in, the
// shop's currency, the bearer token). All of them outlive every flow.
struct SessionServices {
  // The identity provider's collection of user documents.
  inline static const QString kUsersCollection = QStringLiteral("users");

  ApiService& api;
  plugins::FirebaseAuth& auth;
  plugins::Firestore& firestore;
  SessionState& session;
  CurrencyProvider& currency;
  SessionCredentials& credentials;
};
