#pragma once

#include "firebase_core/firebase_app.h"

#include <memory>

namespace plugins {

class DefaultFirebaseApp final : public FirebaseApp {
 public:
  // The one app of the process, shared by the Authentication and Firestore services.
  static std::shared_ptr<DefaultFirebaseApp> shared();

  void initializeApp(const FirebaseOptions& options) override;
  bool isInitialized() const override;
  FirebaseOptions options() const override;

 private:
  std::optional<FirebaseOptions> options_;
};

}  // namespace plugins
