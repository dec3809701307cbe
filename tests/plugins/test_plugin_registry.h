#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QStringList>

#include "engine/plugin_registry.h"

// Keeps what each plugin publishes, so a test can tell which plugin published what.
class TestPluginRegistry final : public engine::PluginRegistry {
 public:
  TestPluginRegistry();
  ~TestPluginRegistry() override;

  engine::PluginRegistrar* registrarForPlugin(const std::string& pluginName) override;
  std::vector<std::string> registeredPlugins() const override { return order_; }
  std::shared_ptr<void> findService(const char* interfaceId) const override;

  // The interface ids the plugin published, in the order it published them.
  QStringList publishedBy(const std::string& pluginName) const;

 private:
  class Registrar;
  struct Publication {
    std::string pluginName;
    std::string interfaceId;
    std::shared_ptr<void> service;
  };

  std::map<std::string, std::unique_ptr<Registrar>> registrars_;
  std::vector<std::string> order_;
  std::vector<Publication> publications_;
};
