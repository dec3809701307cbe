#pragma once

#include "connectivity/network_connectivity.h"

class QNetworkInformation;

namespace plugins {

// Asks the system's network monitor where Qt has a backend for it, and otherwise
// looks at the network interfaces themselves.
class SystemNetworkConnectivity final : public NetworkConnectivity {
 public:
  bool hasNetwork() override;

 private:
  QNetworkInformation* networkInformation();
  static bool anyInterfaceUp();

  bool backendRequested_ = false;
};

}  // namespace plugins
