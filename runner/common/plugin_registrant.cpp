/*
 * Calls each listed plugin's entry point once, with a registrar requested from the engine's
 * registry under that plugin's name. The list is written out by hand, so a new plugin needs its
 * header included here and a call in its place.
 */
#include "plugin_registrant.h"

#include "audio_player/audio_player_plugin.h"
#include "cloud_firestore/cloud_firestore_plugin.h"
#include "connectivity/connectivity_plugin.h"
#include "engine/plugin_registry.h"
#include "file_selector/file_selector_plugin.h"
#include "firebase_auth/firebase_auth_plugin.h"
#include "firebase_core/firebase_core_plugin.h"
#include "firebase_storage/firebase_storage_plugin.h"
#include "printing/printing_plugin.h"
#include "share/share_plugin.h"
#include "sqlite3/sqlite3_plugin.h"
#include "url_launcher/url_launcher_plugin.h"

// The registry is used unchecked, so it must not be null.
void RegisterAllPlugins(engine::PluginRegistry* registry) {
  // A plugin's own failures stay inside the plugin: every entry is called
  // with whatever registrar the registry answered.
  AudioPlayerPluginRegisterWithRegistrar(registry->registrarForPlugin(kAudioPlayerPluginName));
  CloudFirestorePluginRegisterWithRegistrar(registry->registrarForPlugin(kCloudFirestorePluginName));
  ConnectivityPluginRegisterWithRegistrar(registry->registrarForPlugin(kConnectivityPluginName));
  FileSelectorPluginRegisterWithRegistrar(registry->registrarForPlugin(kFileSelectorPluginName));
  FirebaseAuthPluginRegisterWithRegistrar(registry->registrarForPlugin(kFirebaseAuthPluginName));
  // The order follows the names, not dependencies: Firestore and Auth have already been called, so
  // their entry points cannot count on Core being registered.
  FirebaseCorePluginRegisterWithRegistrar(registry->registrarForPlugin(kFirebaseCorePluginName));
  FirebaseStoragePluginRegisterWithRegistrar(registry->registrarForPlugin(kFirebaseStoragePluginName));
  // The name comes from the plugin's own header, here "printing", so it is not repeated as text.
  PrintingPluginRegisterWithRegistrar(registry->registrarForPlugin(kPrintingPluginName));
  SharePluginRegisterWithRegistrar(registry->registrarForPlugin(kSharePluginName));
  Sqlite3PluginRegisterWithRegistrar(registry->registrarForPlugin(kSqlite3PluginName));
  UrlLauncherPluginRegisterWithRegistrar(registry->registrarForPlugin(kUrlLauncherPluginName));
}
