#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

namespace plugins {
class NetworkConnectivity;
}  // namespace plugins

// Whether the platform's connectivity service reports a network at all. It answers at
// once and says nothing about the Internet. Without the service (null) the network
// counts as present, so that the request itself finds out.
bool hasNetwork(plugins::NetworkConnectivity* connectivity);

// Whether the Internet answers now: a network, and the configured public host name
// resolves within 3 s.
QCoro::Task<bool> checkInternet(std::shared_ptr<plugins::NetworkConnectivity> connectivity);
