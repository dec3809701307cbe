#pragma once

#include <optional>

#include <QDateTime>
#include <QWidget>

#include "screens/sales/register/sales_stats.h"

class ApiService;
class CurrencyProvider;
class QHBoxLayout;
class QLabel;

// The statistics strip of the sales register: the period's heading, the money cards
// (amount sold, revenue, tax while the shop charges it, expenses, net cash in hand) and
// the three counts, fetched from "/api/sales/stats" for the register's period. Each fetch
// carries a number and only the newest one's answer is shown; an answer without figures
// (offline, never cached) says so instead of showing zeros.
class SalesStatsCards final : public QWidget {
  Q_OBJECT

 public:
  SalesStatsCards(ApiService& api, const CurrencyProvider* currency, QWidget* parent = nullptr);

  // Fetches again when either bound changed; the first call always fetches.
  void setPeriod(const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);
  // Fetches the same period again.
  void reload();

  const std::optional<SalesStats>& stats() const { return stats_; }
  QLabel* heading() const { return heading_; }
  QLabel* unavailableNote() const { return unavailable_; }

 signals:
  // An answer was shown (or found to hold no figures).
  void settled();

 private:
  void fetch();
  void showFigures(std::optional<SalesStats> stats);
  void redraw();

  ApiService& api_;
  const CurrencyProvider* currency_;
  std::optional<QDateTime> from_;
  std::optional<QDateTime> to_;
  bool fetched_ = false;
  quint64 generation_ = 0;
  std::optional<SalesStats> stats_;
  QLabel* heading_;
  QWidget* cards_;
  QHBoxLayout* cardRow_;
  QLabel* counts_;
  QLabel* unavailable_;
};
