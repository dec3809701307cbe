#pragma once

#include <QList>
#include <QString>
#include <QWidget>

struct FinancialAudit;
class StockBanner;
class StockFinancialCategoryTable;
class StockKpiCard;

// The figures of one financial audit as the report shows them: the realised sales of the
// period (revenue, cost of goods, net profit, margin, units) with a note on how far the
// cost of goods is recorded, the unsold stock's capital, a notice of low and dead stock,
// and the category comparison. Money is written with the symbol it is given.
class StockFinancialReportBody final : public QWidget {
  Q_OBJECT

 public:
  StockFinancialReportBody(const FinancialAudit& audit, const QString& symbol, QWidget* parent = nullptr);

  const QList<StockKpiCard*>& realizedCards() const { return realized_; }
  const QList<StockKpiCard*>& capitalCards() const { return capital_; }
  StockBanner* cogsBanner() const { return cogsBanner_; }
  // Null without low or dead stock.
  StockBanner* stockNotice() const { return stockNotice_; }
  StockFinancialCategoryTable* categoryTable() const { return table_; }

 private:
  QWidget* realizedGrid(const FinancialAudit& audit, const QString& symbol);
  QWidget* capitalGrid(const FinancialAudit& audit, const QString& symbol);

  QList<StockKpiCard*> realized_;
  QList<StockKpiCard*> capital_;
  StockBanner* cogsBanner_ = nullptr;
  StockBanner* stockNotice_ = nullptr;
  StockFinancialCategoryTable* table_ = nullptr;
};
