/*
 * Publishes a SystemNetworkConnectivity under the NetworkConnectivity interface when the host
 * calls the entry.
 */
#include "connectivity/connectivity_plugin.h"

#include "plugins/publish_service.h"
#include "system_network_connectivity.h"

void ConnectivityPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugins::publishService<plugins::NetworkConnectivity, plugins::SystemNetworkConnectivity>(registrar);
}
