#pragma once

#include "ui/decorated_frame.h"

class ApiService;
class QVBoxLayout;
class SyncBadge;

namespace plugins {
class UrlLauncher;
}  // namespace plugins

// The top of the dashboard: the shop's logo, the greeting, the shop's name and address,
// today's date, the sync badge and the button to the mobile app's store page.
class DashboardHeader final : public DecoratedFrame {
  Q_OBJECT

 public:
  DashboardHeader(ApiService& api, plugins::UrlLauncher* launcher, QWidget* page, QWidget* parent = nullptr);

  SyncBadge* syncBadge() const { return badge_; }
  // Builds the sync badge anew, which reads the outbox length again.
  void rebuildBadge();

 signals:
  void replayed();

 private:
  QWidget* identity();

  ApiService& api_;
  QWidget* page_;
  QVBoxLayout* actions_ = nullptr;
  SyncBadge* badge_ = nullptr;
};
