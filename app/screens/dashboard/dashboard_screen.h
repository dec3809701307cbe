#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

#include "screens/dashboard/dashboard_services.h"
#include "screens/dashboard/quick_actions.h"
#include "services/session/staff_permissions.h"

class BusinessOverview;
class DashboardHeader;
class QuickActionCard;

// Page 0 of the home screen: the header with the sync badge, the quick actions the
// account may use, for accounts other than staff the business overview, and the maker's
// credit. After a sync the badge and the overview are built anew, so they read the
// outbox and the figures again.
class DashboardScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit DashboardScreen(DashboardServices services, QWidget* parent = nullptr);

  const StaffPermissions& access() const { return access_; }
  DashboardHeader* header() const { return header_; }
  // Null for staff accounts.
  BusinessOverview* overview() const { return overview_; }
  const std::vector<QuickActionCard*>& quickActions() const { return cards_; }
  int refreshCount() const { return refreshCount_; }

 private:
  QWidget* sectionHeader(ui::Icon icon, const char* title, const char* subtitle, QWidget* parent);
  QWidget* quickActionGrid(QWidget* parent);
  QWidget* footer(QWidget* parent);
  void open(const QuickAction& action);
  void refresh();

  DashboardServices services_;
  StaffPermissions access_;
  DashboardHeader* header_ = nullptr;
  BusinessOverview* overview_ = nullptr;
  std::vector<QuickActionCard*> cards_;
  int refreshCount_ = 0;
};
