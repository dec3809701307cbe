#include "share/share_plugin.h"

void SharePluginRegisterWithRegistrar(engine::PluginRegistrar* /*registrar*/) {
  // The sharing service is published by the feature that shares documents.
}
