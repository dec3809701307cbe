#pragma once

#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "screens/audit/widgets/audit_tab_services.h"

class AuditDataTable;
class QHBoxLayout;

// The audit's staff ranking: a podium of the first three staff members in the backend's
// order, then a table of every staff member's figures. It keeps no answer of its own:
// the page hands it the stored staff summary on every change.
class AuditLeaderboardTab final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  explicit AuditLeaderboardTab(AuditTabServices services, QWidget* parent = nullptr);

  // The leaderboard of the staff summary (null while there is none).
  void showAnswer(const Json& summary);
  AuditDataTable* table() const { return table_; }
  QWidget* podium() const { return podium_; }

  // The summary's leaderboard rows, each with "cat_" and each category word, "cash" and
  // "card" read as numbers (0 where absent or not numeric).
  static Json rows(const Json& summary);

 private:
  const CurrencyProvider& currency_;
  QWidget* podium_;
  QHBoxLayout* podiumRow_;
  AuditDataTable* table_;
};
