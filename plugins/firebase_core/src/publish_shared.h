#pragma once

#include <cstdio>
#include <exception>
#include <memory>

#include "engine/plugin_registry.h"

namespace plugins {

// Publishes a service instance that other Firebase plugins share. A failure is
// reported here and never crosses the C registration entry into the host.
template <class Interface, class MakeService>
void publishShared(engine::PluginRegistrar* registrar, MakeService makeService) noexcept {
  if (registrar == nullptr) {
    return;
  }
  try {
    registrar->publish<Interface>(std::shared_ptr<Interface>(makeService()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Plugin %s could not publish %s: %s\n", registrar->pluginName().c_str(),
                 Interface::kInterfaceId, error.what());
  }
}

}  // namespace plugins
