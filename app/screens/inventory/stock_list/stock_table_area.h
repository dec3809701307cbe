#pragma once

#include <QStackedWidget>
#include <QString>

#include "ui/icons.h"

// Where an inventory list's table stands: the table with rows, the empty state without,
// a spinner while the first rows load.
class StockTableArea final : public QStackedWidget {
  Q_OBJECT

 public:
  StockTableArea(QWidget* table, const QString& emptyText, ui::Icon emptyIcon, QWidget* parent = nullptr);

  void showState(bool loading, bool empty);
};
