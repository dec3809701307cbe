#pragma once

namespace plugins {

// Whether this machine is on a network at all. It says nothing about whether the
// Internet answers; a caller that needs to know resolves a host name itself.
class NetworkConnectivity {
 public:
  static constexpr const char* kInterfaceId = "zz.connectivity.v1";

  virtual ~NetworkConnectivity() = default;

  // True when a network interface other than loopback is up. Answers at once from
  // what the system already knows and never waits on the network.
  virtual bool hasNetwork() = 0;
};

}  // namespace plugins
