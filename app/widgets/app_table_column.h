#pragma once

#include <functional>
#include <optional>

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
//  - Text: the text in the ink tone, or in the row's colour when it has one; bold when
//    the column says so; over the row's tag when it has one.
//  - Pill: the text in a status pill of the row's colour, after the row's icon when it
//    has one; a row without a colour shows its text plain.
//  - Badge: a square badge with the row's mark, then the text, whole in its tooltip.
struct AppTableColumn {
  enum class Kind { Text, Check, Actions, Pill, Badge };

  QString title{};
  Kind kind = Kind::Text;
  int width = 140;  // natural width
  Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
  std::function<QString(int row)> text{};
  // Sorts the column by number; without it a text column sorts by the text's collation.
  std::function<double(int row)> number{};
  // A pill's colour, or the colour of a badge's square (the accent without one).
  std::function<std::optional<QRgb>(int row)> color{};
  std::function<std::optional<ui::Icon>(int row)> icon{};
  // A cell's tooltip; a badge cell without one shows its whole text there.
  std::function<QString(int row)> tooltip{};
  std::function<QString(int row)> mark{};
  // A text column's text in bold.
  bool bold = false;
  // A small pill under a text cell's text, in `tagColor` after `tagIcon`; none for "".
  std::function<QString(int row)> tag{};
  QRgb tagColor{};
  std::optional<ui::Icon> tagIcon{};
  std::function<bool(int row)> checked{};
  std::function<void(int row, bool checked)> setChecked{};
  // With these a check column's heading is a box too: ticked when every row is, and
  // ticking or clearing it speaks for the whole table.
  std::function<bool()> allChecked{};
  std::function<void(bool checked)> setAllChecked{};
  QList<AppRowAction> actions{};
  // Whether a row shows its action of this id; without it every row shows them all.
  std::function<bool(int row, const QString& action)> showsAction{};
  bool sortable = true;
};
