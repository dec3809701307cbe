/*
 * Asks the connectivity plugin, testing for null before the call.
 */
#include "services/http/connectivity_check.h"

#include "connectivity/network_connectivity.h"

bool hasNetwork(plugins::NetworkConnectivity* connectivity) {
  return !connectivity || connectivity->hasNetwork();
}
