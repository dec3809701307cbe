#pragma once

#include <QWidget>

#include "models/calc_registry.h"

// One calculator in the hub's rail: its icon on a tile in the category's colour, the
// title and the description on one line each; the selected one is tinted and framed,
// its tile filled, with a chevron at the end. A click, Enter or Space activates it.
class CalcRailItem : public QWidget {
  Q_OBJECT

 public:
  CalcRailItem(const CalcInfo& info, bool selected, QWidget* parent = nullptr);

  const CalcInfo& info() const { return info_; }
  bool isSelected() const { return selected_; }

 signals:
  void activated(const QString& id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CalcInfo info_;
  bool selected_;
};
