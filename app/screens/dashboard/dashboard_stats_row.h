#pragma once

#include <QPointer>
#include <QWidget>

#include "screens/dashboard/dashboard_totals.h"

class CurrencyProvider;
class StockKpiCard;

// The four KPI cards of the business overview: the month's revenue, new customers,
// what customers still owe (with the number of debtors) and the expenses. Amounts take
// the shop's currency and follow it when it changes.
class DashboardStatsRow final : public QWidget {
  Q_OBJECT

 public:
  DashboardStatsRow(const KpiRecord& record, CurrencyProvider& currency, QWidget* parent = nullptr);

  // "#,##0.00" with English separators: 148,500.00.
  static QString money(double amount);
  const QList<StockKpiCard*>& cards() const { return cards_; }

 private:
  void build();

  KpiRecord record_;
  CurrencyProvider& currency_;
  QList<StockKpiCard*> cards_;
  QPointer<QWidget> grid_;
};
