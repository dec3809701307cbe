#include "firebase_storage/firebase_storage_plugin.h"

void FirebaseStoragePluginRegisterWithRegistrar(engine::PluginRegistrar* /*registrar*/) {
  // Its service is published by the first feature that stores files in the cloud; none does yet.
}
