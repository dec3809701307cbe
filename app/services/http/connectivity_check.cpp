#include "services/http/connectivity_check.h"

#include <chrono>
#include <memory>

#include "connectivity/network_connectivity.h"
#include "core/app_config.h"
#include "core/platform_services.h"
#include "services/http/host_lookup.h"

bool hasNetwork() {
  const std::shared_ptr<plugins::NetworkConnectivity> connectivity =
      PlatformServices::get<plugins::NetworkConnectivity>();
  return !connectivity || connectivity->hasNetwork();
}

QCoro::Task<bool> checkInternet() {
  if (!hasNetwork()) {
    co_return false;
  }
  using namespace std::chrono_literals;
  QCoro::Task<bool> lookup = HostLookup::resolves(AppConfig::connectivityCheckHost(), 3s);
  co_return co_await lookup;
}
