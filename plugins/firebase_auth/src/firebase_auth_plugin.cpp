#include "firebase_auth/firebase_auth_plugin.h"

void FirebaseAuthPluginRegisterWithRegistrar(engine::PluginRegistrar* /*registrar*/) {
  // The authentication service is published by the sign-in feature.
}
