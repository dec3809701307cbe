/*
 * Publishes the process's one REST authentication service as FirebaseAuth when the plugin is
 * registered.
 */
#include "firebase_auth/firebase_auth_plugin.h"

#include "publish_shared.h"
#include "rest_firebase_auth.h"

void FirebaseAuthPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugins::publishShared<plugins::FirebaseAuth>(registrar, [] { return plugins::RestFirebaseAuth::shared(); });
}
