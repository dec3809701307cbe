#pragma once

namespace plugins {
class NetworkConnectivity;
}  // namespace plugins

// Whether the platform's connectivity service reports a network at all. It answers at
// once and says nothing about the shop's backend, which the request itself finds out:
// the program is online when its backend answers. Without the service (null) the
// network counts as present.
bool hasNetwork(plugins::NetworkConnectivity* connectivity);
