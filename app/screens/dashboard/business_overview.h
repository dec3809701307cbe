#pragma once

#include <QPointer>
#include <QWidget>

#include "screens/dashboard/dashboard_totals.h"

class ApiService;
class CurrencyProvider;
class QVBoxLayout;

// The business overview: the KPI row and the charts, from one load of the shop's
// totals. While they load a spinner stands in their place; without figures it says why
// (no shop, no data, offline) instead of showing any.
class BusinessOverview final : public QWidget {
  Q_OBJECT

 public:
  BusinessOverview(ApiService& api, CurrencyProvider& currency, QWidget* parent = nullptr);

  // Loads the totals again and shows them anew.
  void reload();
  // What the last load gave; nothing while loading.
  const std::optional<TotalsOutcome>& outcome() const { return outcome_; }

 signals:
  void loaded();

 private:
  void show(const TotalsOutcome& outcome);
  void replaceContent(QWidget* content);

  ApiService& api_;
  CurrencyProvider& currency_;
  QVBoxLayout* layout_;
  QPointer<QWidget> content_;
  std::optional<TotalsOutcome> outcome_;
  quint64 generation_ = 0;
};
