#pragma once

#include "connectivity/network_connectivity.h"

// The platform's network report, switched by the test.
class FakeConnectivity : public plugins::NetworkConnectivity {
 public:
  bool online = true;

  bool hasNetwork() override { return online; }
};
