#include "services/http/connectivity_check.h"

#include <chrono>

#include "connectivity/network_connectivity.h"
#include "core/app_config.h"
#include "services/http/host_lookup.h"

bool hasNetwork(plugins::NetworkConnectivity* connectivity) {
  return !connectivity || connectivity->hasNetwork();
}

QCoro::Task<bool> checkInternet(std::shared_ptr<plugins::NetworkConnectivity> connectivity) {
  if (!hasNetwork(connectivity.get())) {
    co_return false;
  }
  using namespace std::chrono_literals;
  QCoro::Task<bool> lookup = HostLookup::resolves(AppConfig::connectivityCheckHost(), 3s);
  co_return co_await lookup;
}
