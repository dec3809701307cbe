#pragma once

#include <functional>

#include <QList>
#include <QRgb>
#include <QString>

#include "ui/icons.h"

// A tinted icon button painted in a row's actions cell.
struct AppRowAction {
  QString id{};
  ui::Icon icon{};
  QRgb color{};
  QString tooltip{};
};

// One column of a kit table, described by what it reads from the screen's row at an
// index: its text, its number for sorting, its check mark or its row actions.
struct AppTableColumn {
  enum class Kind { Text, Check, Actions };

  QString title{};
  Kind kind = Kind::Text;
  int width = 140;  // natural width
  Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
  std::function<QString(int row)> text{};
  // Sorts the column by number; without it a text column sorts by the text's collation.
  std::function<double(int row)> number{};
  std::function<bool(int row)> checked{};
  std::function<void(int row, bool checked)> setChecked{};
  QList<AppRowAction> actions{};
  bool sortable = true;
};
