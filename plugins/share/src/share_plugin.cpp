/*
 * Publishes PrivateFolderSharer, with its default launcher, as the DocumentSharer service through
 * the given registrar.
 */
#include "share/share_plugin.h"

#include "plugins/publish_service.h"
#include "private_folder_sharer.h"

void SharePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugins::publishService<plugins::DocumentSharer, plugins::PrivateFolderSharer>(registrar);
}
