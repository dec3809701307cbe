#pragma once

#include <functional>

class ApiService;
class CurrencyProvider;
class QWidget;
class SessionCredentials;
class SessionState;

namespace plugins {
class FirebaseAuth;
class UrlLauncher;
}  // namespace plugins

// What other areas give the home screen: the update check, run once after the screen's
// first frame with the screen, and the help center page. Either may be missing.
struct HomeHooks {
  std::function<void(QWidget* home)> afterFirstFrame{};
  std::function<QWidget*()> helpCenter{};
};

// What the home area's pages work with; the link handling may be missing.
struct HomeServices {
  ApiService& api;
  plugins::FirebaseAuth& auth;
  SessionState& session;
  CurrencyProvider& currency;
  SessionCredentials& credentials;
  plugins::UrlLauncher* urlLauncher = nullptr;
  HomeHooks hooks{};
};
