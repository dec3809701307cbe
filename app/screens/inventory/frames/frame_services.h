#pragma once

#include <memory>

class ApiService;
class CurrencyProvider;
namespace plugins {
class NetworkConnectivity;
}  // namespace plugins

// What the frame screens work with: the REST client, the platform's network report and
// the shop's currency.
struct FrameServices {
  ApiService& api;
  std::shared_ptr<plugins::NetworkConnectivity> connectivity;
  CurrencyProvider* currency = nullptr;
};
