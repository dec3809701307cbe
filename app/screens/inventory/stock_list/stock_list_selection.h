#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "ui/icons.h"

class QLabel;

// The banner over an inventory list while rows are ticked: how many, and the button
// that deletes them. Hidden while nothing is ticked.
class StockListSelection final : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    QString name{};
    // The banner's text for a count of ticked rows.
    std::function<QString(qsizetype)> countText{};
    QString deleteName{};
    ui::Icon deleteIcon = ui::Icon::Trash;
    // A tick in the accent colour before the count.
    bool tick = false;
    std::function<void()> onDelete{};
  };

  explicit StockListSelection(Params params, QWidget* parent = nullptr);

  void setCount(qsizetype count);

 private:
  std::function<QString(qsizetype)> countText_;
  QLabel* text_;
};
