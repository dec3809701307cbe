#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Handed to one plugin's registration entry. A plugin publishes its typed service
// under the interface's id; the application looks services up by interface only.
class PluginRegistrar {
 public:
  virtual ~PluginRegistrar() = default;

  virtual const std::string& pluginName() const = 0;
  virtual void publishService(const char* interfaceId, std::shared_ptr<void> service) = 0;

  template <class Interface>
  void publish(std::shared_ptr<Interface> service) {
    publishService(Interface::kInterfaceId, std::static_pointer_cast<void>(std::move(service)));
  }
};

class PluginRegistry {
 public:
  virtual ~PluginRegistry() = default;

  // The registrar for a plugin's registration name; asking for it records the plugin
  // as registered, in the order the host asks.
  virtual PluginRegistrar* registrarForPlugin(const std::string& pluginName) = 0;
  virtual std::vector<std::string> registeredPlugins() const = 0;
  virtual std::shared_ptr<void> findService(const char* interfaceId) const = 0;

  // Null when no registered plugin publishes the interface.
  template <class Interface>
  std::shared_ptr<Interface> service() const {
    return std::static_pointer_cast<Interface>(findService(Interface::kInterfaceId));
  }
};

}  // namespace engine
