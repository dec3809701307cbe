#pragma once

#include <QList>

class QProgressBar;
class QWidget;

// The standing layout of an inventory list: its header over a thin busy bar, then the
// page's parts in a padded column whose last part takes the spare height.
class StockListLayout {
 public:
  // Lays `header` and `parts` out in `screen`; answers the busy bar, which the list shows
  // while it loads.
  static QProgressBar* apply(QWidget* screen, QWidget* header, const QList<QWidget*>& parts);
};
