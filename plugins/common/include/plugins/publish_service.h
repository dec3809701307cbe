#pragma once

#include <cstdio>
#include <exception>
#include <memory>

#include "engine/plugin_registry.h"

namespace plugins {

// Publishes a plugin's service. A null registrar means the host did not get one
// for the plugin, so there is nothing to publish. A failure is reported here and
// never crosses the C registration entry into the host.
template <class Interface, class Implementation>
void publishService(engine::PluginRegistrar* registrar) noexcept {
  if (registrar == nullptr) {
    return;
  }
  try {
    registrar->publish<Interface>(std::make_shared<Implementation>());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Plugin %s could not publish %s: %s\n", registrar->pluginName().c_str(),
                 Interface::kInterfaceId, error.what());
  }
}

}  // namespace plugins
