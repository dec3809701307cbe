/*
 * Registers the Firestore interface through publishShared, passing a callable that answers
 * RestFirestore::shared().
 */
#include "cloud_firestore/cloud_firestore_plugin.h"

#include "publish_shared.h"
#include "rest_firestore.h"

void CloudFirestorePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugins::publishShared<plugins::Firestore>(registrar, [] { return plugins::RestFirestore::shared(); });
}
