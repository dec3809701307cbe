#pragma once

#include <QList>
#include <QString>
#include <QWidget>

struct CategoryFinancialStats;
class QGridLayout;
class QLabel;

// The stock financial report's comparison of the inventory categories: a header row on a
// light band, then one row per category with its item types, units, capital at cost,
// retail value, projected profit, margin, weighted average cost and its low and dead
// stock, each row under a thin rule. Money is written with the symbol it is given.
class StockFinancialCategoryTable final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 10;

  StockFinancialCategoryTable(const QList<CategoryFinancialStats>& rows, const QString& symbol,
                              QWidget* parent = nullptr);

  // The stock category key of a name as the audit gives it: "frames", "lenses",
  // "contact lenses" (any letter case) give their keys, anything else "products".
  static QString categoryKey(const QString& name);

  // The cell of a data row (counted from 0) and column; null for the category column.
  QLabel* cell(int row, int column) const;

 private:
  void addHeader();
  void addRow(const CategoryFinancialStats& stats, const QString& symbol);
  void addRule();

  QGridLayout* grid_;
  QList<QList<QLabel*>> cells_;
};
