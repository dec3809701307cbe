/*
 * Keeps one registrar per plugin name and one service per interface id. A registrar forwards what
 * its plugin publishes, together with the plugin's name, to the registry's publish, which fills
 * the map that findService reads.
 */
#include "plugin_registry_impl.h"

#include <QDebug>

namespace engine {

class PluginRegistryImpl::Registrar final : public PluginRegistrar {
 public:
  Registrar(PluginRegistryImpl& registry, std::string name) : registry_(registry), name_(std::move(name)) {}

  const std::string& pluginName() const override { return name_; }
  void publishService(const char* interfaceId, std::shared_ptr<void> service) override {
    registry_.publish(name_, interfaceId, std::move(service));
  }

 private:
  PluginRegistryImpl& registry_;
  std::string name_;
};

// Constructor and destructor are defined here because registrars_ holds unique_ptrs to Registrar,
// which is a complete type only in this file.
PluginRegistryImpl::PluginRegistryImpl() = default;
PluginRegistryImpl::~PluginRegistryImpl() = default;

PluginRegistrar* PluginRegistryImpl::registrarForPlugin(const std::string& pluginName) {
  // The lookup creates an empty slot for a new name; a repeated request finds it filled, gets the
  // same registrar and adds nothing to order_.
  auto& registrar = registrars_[pluginName];
  if (!registrar) {
    registrar = std::make_unique<Registrar>(*this, pluginName);
    order_.push_back(pluginName);
  }
  return registrar.get();
}

std::shared_ptr<void> PluginRegistryImpl::findService(const char* interfaceId) const {
  // The std::string key compares the id's text, so equal ids match even when their pointers
  // differ.
  const auto it = services_.find(interfaceId);
  return it == services_.end() ? nullptr : it->second;
}

void PluginRegistryImpl::publish(const std::string& pluginName, const char* interfaceId,
                                 std::shared_ptr<void> service) {
  // One provider per interface: a second one would make lookups depend on registration order.
  const auto [it, inserted] = services_.emplace(interfaceId, std::move(service));
  if (!inserted) {
    qWarning().noquote() << "⚠️ [engine] plugin" << QString::fromStdString(pluginName)
                         << "publishes" << interfaceId << "again; the first provider stays";
  }
}

}  // namespace engine
