#pragma once

#include <functional>

class ApiService;
class CurrencyProvider;
class QWidget;

namespace plugins {
class UrlLauncher;
}  // namespace plugins

// What the dashboard works with: the REST client, the shop's currency, link handling
// (may be missing), the home screen's page switch by menu id, and the two pages it opens
// on top of the shell.
struct DashboardServices {
  ApiService& api;
  CurrencyProvider& currency;
  plugins::UrlLauncher* urlLauncher = nullptr;
  std::function<void(int id)> navigate{};
  std::function<QWidget*()> helpCenter{};
  std::function<QWidget*()> visionTools{};
};
