#pragma once

#include <QWidget>
#include <vector>

#include "models/calc_registry.h"

class CalcRailItem;
class QScrollArea;
class QVBoxLayout;

// The hub's list of calculators on a card: the entries a search leaves, grouped by
// category in the order the categories first occur, each group under a header with the
// category's icon, its label in capitals and how many of its entries are listed. With
// nothing left it says so. It scrolls, and is a focus group of its own.
class CalcRail : public QWidget {
  Q_OBJECT

 public:
  explicit CalcRail(QWidget* parent = nullptr);

  void setEntries(const std::vector<CalcInfo>& entries, const QString& selectedId);
  // Scrolls so the selected item stands at 0.3 of the visible height from the top.
  void scrollToSelected();

  const QList<CalcRailItem*>& items() const { return items_; }
  CalcRailItem* selectedItem() const;
  // The group headers' badge counts, in order.
  const QList<int>& groupCounts() const { return counts_; }
  bool showsNoMatch() const { return noMatch_; }
  QScrollArea* scrollArea() const { return scroll_; }

 signals:
  void activated(const QString& id);

 private:
  QWidget* groupHeader(CalcCategory category, int count) const;
  QWidget* noMatchNote() const;

  QScrollArea* scroll_;
  QWidget* list_ = nullptr;
  QList<CalcRailItem*> items_;
  QList<int> counts_;
  bool noMatch_ = false;
};
