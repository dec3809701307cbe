#include "printing/printing_plugin.h"

void PrintingPluginRegisterWithRegistrar(engine::PluginRegistrar* /*registrar*/) {
  // The printing service is published by the feature that prints documents.
}
