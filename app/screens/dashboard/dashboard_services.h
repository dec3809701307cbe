#pragma once

#include <functional>

class ApiService;
class BackendLink;
class CurrencyProvider;
class QWidget;

namespace plugins {
class UrlLauncher;
}  // namespace plugins

// What the dashboard works with: the REST client, the shop's currency, link handling
// (may be missing), the home screen's page switch by menu id, the two pages it opens
// on top of the shell, and the backend's link (may be missing).
struct DashboardServices {
  ApiService& api;
  CurrencyProvider& currency;
  plugins::UrlLauncher* urlLauncher = nullptr;
  std::function<void(int id)> navigate{};
  std::function<QWidget*()> helpCenter{};
  std::function<QWidget*()> visionTools{};
  // Replays the outbox when the backend comes back; its replays show on the sync badge.
  BackendLink* link = nullptr;
};
