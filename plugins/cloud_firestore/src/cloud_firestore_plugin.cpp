#include "cloud_firestore/cloud_firestore_plugin.h"

void CloudFirestorePluginRegisterWithRegistrar(engine::PluginRegistrar* /*registrar*/) {
  // The Firestore service is published by the feature that reads and writes the user record.
}
