/*
 * Publishes a NativeFileDialogs under the FileDialogs interface when the host calls the entry.
 */
#include "file_selector/file_selector_plugin.h"

#include "native_file_dialogs.h"
#include "plugins/publish_service.h"

void FileSelectorPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugins::publishService<plugins::FileDialogs, plugins::NativeFileDialogs>(registrar);
}
