#include "firebase_core/firebase_core_plugin.h"

void FirebaseCorePluginRegisterWithRegistrar(engine::PluginRegistrar* /*registrar*/) {
  // The Firebase app service is published by the start-up step that initialises Firebase.
}
