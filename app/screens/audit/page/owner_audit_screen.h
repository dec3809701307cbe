#pragma once

#include <QWidget>

#include "screens/audit/owner_audit_state.h"
#include "screens/audit/widgets/audit_tab_services.h"

class ApiService;
class AuditDiscountsTab;
class AuditFilterBar;
class AuditKpiRow;
class AuditLeaderboardTab;
class AuditShiftsTab;
class AuditTabBar;
class AuditVoidsTab;
class QLabel;
class QStackedWidget;

// What the audit page works with: the REST client and what its tabs work with.
struct OwnerAuditServices {
  ApiService& api;
  AuditTabServices tabs;
};

// The owner's audit of the till (sidebar page 8): for a period, and optionally one staff
// member or terminal, four key figures over the header band, then the leaderboard, the
// discounts over the limit, the voids and edits and the shift history as tabs. Owners and
// admins also open the staff till policies and decide flagged discounts.
class OwnerAuditScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit OwnerAuditScreen(OwnerAuditServices services, QWidget* parent = nullptr);

  OwnerAuditState& state() const { return *state_; }
  AuditTabBar* tabBar() const { return tabBar_; }
  // Each tab, built on its first use.
  AuditDiscountsTab* discountsTab();
  AuditLeaderboardTab* leaderboardTab();
  AuditShiftsTab* shiftsTab();
  AuditVoidsTab* voidsTab();

 private:
  QWidget* buildHeader();
  QWidget* buildErrorView();
  void place(int index, QWidget* tab);
  bool hasAnswer() const;
  void render();
  void renderTab(int index);
  void showTab(int index);
  void loadMore(OwnerAuditState::List list);
  void decide(const QString& saleId, bool approve);

  OwnerAuditServices services_;
  OwnerAuditState* state_;
  AuditFilterBar* filterBar_ = nullptr;
  AuditKpiRow* kpis_ = nullptr;
  AuditTabBar* tabBar_ = nullptr;
  QStackedWidget* area_ = nullptr;
  QStackedWidget* tabs_ = nullptr;
  QLabel* error_ = nullptr;
  AuditLeaderboardTab* leaderboard_ = nullptr;
  AuditDiscountsTab* discounts_ = nullptr;
  AuditVoidsTab* voids_ = nullptr;
  AuditShiftsTab* shifts_ = nullptr;
};
