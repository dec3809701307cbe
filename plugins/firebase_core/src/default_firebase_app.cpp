/*
 * Holds the project's options for the whole process; the app counts as initialised once options
 * have been set, and each later call replaces them.
 */
#include "default_firebase_app.h"

namespace plugins {

std::shared_ptr<DefaultFirebaseApp> DefaultFirebaseApp::shared() {
  static const auto app = std::make_shared<DefaultFirebaseApp>();
  return app;
}

void DefaultFirebaseApp::initializeApp(const FirebaseOptions& options) { options_ = options; }

bool DefaultFirebaseApp::isInitialized() const { return options_.has_value(); }

FirebaseOptions DefaultFirebaseApp::options() const { return options_.value_or(FirebaseOptions{}); }

}  // namespace plugins
