#pragma once

#include <QWidget>

class ApiService;
class CurrencyProvider;
class QStackedLayout;
class RecentEntriesBox;
class RepairStatTile;
struct RepairStats;

// Today's repair figures beside the repair form: a spinner while they load, then the
// number of jobs and their amount on two tiles, and the latest jobs under them. They
// are loaded once, when the panel is made; a new page makes a new panel.
class RepairingStatsPanel final : public QWidget {
  Q_OBJECT

 public:
  RepairingStatsPanel(ApiService& api, CurrencyProvider& currency, QWidget* parent = nullptr);

  bool isLoading() const;
  // Null while the figures load.
  RepairStatTile* countTile() const { return count_; }
  RepairStatTile* amountTile() const { return amount_; }
  RecentEntriesBox* recentEntries() const { return recent_; }

 private:
  void present(const RepairStats& stats);

  CurrencyProvider& currency_;
  QStackedLayout* stack_;
  RepairStatTile* count_ = nullptr;
  RepairStatTile* amount_ = nullptr;
  RecentEntriesBox* recent_ = nullptr;
};
