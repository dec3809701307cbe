#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/plugin_registry.h"

// How the application reaches the platform's services: the plugins the host registered,
// looked up by interface. Tests provide their own implementation of an interface instead.
class PlatformServices {
 public:
  static void install(engine::PluginRegistry* pluginRegistry) { registry() = pluginRegistry; }

  template <class Interface>
  static void provide(std::shared_ptr<Interface> service) {
    provided()[Interface::kInterfaceId] = std::static_pointer_cast<void>(std::move(service));
  }

  // Withdraws every service provided above: the plugins answer again.
  static void withdrawAll() { provided().clear(); }

  // Null when no plugin publishes the interface.
  template <class Interface>
  static std::shared_ptr<Interface> get() {
    const auto it = provided().find(Interface::kInterfaceId);
    if (it != provided().end()) {
      return std::static_pointer_cast<Interface>(it->second);
    }
    return registry() ? registry()->service<Interface>() : nullptr;
  }

 private:
  static engine::PluginRegistry*& registry() {
    static engine::PluginRegistry* installed = nullptr;
    return installed;
  }
  static std::map<std::string, std::shared_ptr<void>>& provided() {
    static std::map<std::string, std::shared_ptr<void>> services;
    return services;
  }
};
