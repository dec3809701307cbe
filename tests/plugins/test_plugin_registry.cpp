/*
 * Records what plugins publish in one list, in order of publication. Each plugin name gets its own
 * registrar, which tags every entry with that name, so publishedBy() can filter by plugin while
 * findService() searches across all of them.
 */
#include "test_plugin_registry.h"

#include <algorithm>
#include <utility>

class TestPluginRegistry::Registrar final : public engine::PluginRegistrar {
 public:
  Registrar(TestPluginRegistry& registry, std::string pluginName)
      : registry_(registry), pluginName_(std::move(pluginName)) {}

  const std::string& pluginName() const override { return pluginName_; }

  void publishService(const char* interfaceId, std::shared_ptr<void> service) override {
    registry_.publications_.push_back({pluginName_, interfaceId, std::move(service)});
  }

 private:
  // The registry owns its registrars, so it outlives this reference.
  TestPluginRegistry& registry_;
  std::string pluginName_;
};

// Defined here because destroying the map's unique_ptrs needs the complete Registrar type.
TestPluginRegistry::TestPluginRegistry() = default;
TestPluginRegistry::~TestPluginRegistry() = default;

engine::PluginRegistrar* TestPluginRegistry::registrarForPlugin(const std::string& pluginName) {
  // A new name gets an empty slot, filled below; a repeated name gets the same registrar and no
  // second place in `order_`.
  std::unique_ptr<Registrar>& registrar = registrars_[pluginName];
  if (!registrar) {
    registrar = std::make_unique<Registrar>(*this, pluginName);
    order_.push_back(pluginName);
  }
  return registrar.get();
}

std::shared_ptr<void> TestPluginRegistry::findService(const char* interfaceId) const {
  // Ids are compared by content, and the earliest publication wins.
  const auto found = std::find_if(publications_.begin(), publications_.end(),
                                  [interfaceId](const Publication& entry) { return entry.interfaceId == interfaceId; });
  return found == publications_.end() ? nullptr : found->service;
}

QStringList TestPluginRegistry::publishedBy(const std::string& pluginName) const {
  QStringList interfaceIds;
  for (const Publication& entry : publications_) {
    if (entry.pluginName == pluginName) {
      interfaceIds.append(QString::fromStdString(entry.interfaceId));
    }
  }
  return interfaceIds;
}
