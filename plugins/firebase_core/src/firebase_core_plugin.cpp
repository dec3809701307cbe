/*
 * Publishes the process's one default app as FirebaseApp when the plugin is registered.
 */
#include "firebase_core/firebase_core_plugin.h"

#include "default_firebase_app.h"
#include "publish_shared.h"

void FirebaseCorePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugins::publishShared<plugins::FirebaseApp>(registrar, [] { return plugins::DefaultFirebaseApp::shared(); });
}
