#pragma once

#include <QString>

#include <optional>

namespace plugins {

// The options that name one Firebase project; they come from the build.
struct FirebaseOptions {
  QString apiKey;
  QString appId;
  QString messagingSenderId;
  QString projectId;
  QString authDomain;
  QString storageBucket;
  QString measurementId;
};

// An error from a Firebase service: `code` is the client SDK's kebab-case code
// ("invalid-credential", "not-found", "network-request-failed" ...), `message` the
// text the server sent or a description of the local failure.
struct FirebaseError {
  QString code;
  QString message;
};

// The default Firebase app. Authentication and Firestore read its options on every
// call, so they work once it is initialised, whatever the order of start-up.
class FirebaseApp {
 public:
  static constexpr const char* kInterfaceId = "zz.firebase_core.v1";

  virtual ~FirebaseApp() = default;

  // Replaces the options of an app initialised before.
  virtual void initializeApp(const FirebaseOptions& options) = 0;
  virtual bool isInitialized() const = 0;
  // Empty options until initialised.
  virtual FirebaseOptions options() const = 0;
};

}  // namespace plugins
