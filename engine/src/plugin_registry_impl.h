/*
 * Stores the plugins' registrars and the services they publish, each in a map searched by text.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/plugin_registry.h"

namespace engine {

class PluginRegistryImpl final : public PluginRegistry {
 public:
  PluginRegistryImpl();
  ~PluginRegistryImpl() override;

  PluginRegistrar* registrarForPlugin(const std::string& pluginName) override;
  std::vector<std::string> registeredPlugins() const override { return order_; }
  std::shared_ptr<void> findService(const char* interfaceId) const override;

 private:
  class Registrar;
  void publish(const std::string& pluginName, const char* interfaceId, std::shared_ptr<void> service);

  // The registry owns the registrars, so a pointer from registrarForPlugin is valid only while the
  // registry lives.
  std::map<std::string, std::unique_ptr<Registrar>> registrars_;
  // The map above sorts by name, so the order of first requests is kept separately.
  std::vector<std::string> order_;
  std::map<std::string, std::shared_ptr<void>> services_;
};

}  // namespace engine
