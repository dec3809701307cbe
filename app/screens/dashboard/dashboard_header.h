#pragma once

#include "ui/decorated_frame.h"

class ApiService;
class KitButton;
class QVBoxLayout;
class SyncBadge;

namespace plugins {
class UrlLauncher;
}  // namespace plugins

// The top of the dashboard: the shop's logo, the greeting, the shop's name and address,
// today's date, the sync badge, the records the server refused for good when there are
// any, and the button to the mobile app's store page.
class DashboardHeader final : public DecoratedFrame {
  Q_OBJECT

 public:
  DashboardHeader(ApiService& api, plugins::UrlLauncher* launcher, QWidget* page, QWidget* parent = nullptr);

  SyncBadge* syncBadge() const { return badge_; }
  // Null while the server has refused nothing kept on this PC.
  KitButton* refusedRecordsButton() const { return refused_; }
  // Builds the sync badge and the refused records' button anew, which read the outbox
  // again.
  void rebuildBadge();

 signals:
  void replayed();

 private:
  QWidget* identity();

  ApiService& api_;
  QWidget* page_;
  QVBoxLayout* actions_ = nullptr;
  SyncBadge* badge_ = nullptr;
  KitButton* refused_ = nullptr;
};
