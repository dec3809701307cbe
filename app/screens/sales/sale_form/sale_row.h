#pragma once

#include <optional>

#include <QString>

// One item row of the sale form as the cashier left it: the texts of its fields, and the
// stock item it holds when it was picked or scanned. A row is named by its id, never by
// its position, since rows come and go while a search is on its way.
struct SaleRow {
  int id = 0;
  std::optional<QString> itemId{};
  std::optional<QString> kind{};
  QString name{};
  QString price{};
  QString quantity = QStringLiteral("1");
  // What the save found wrong with the row, shown to the cashier until the row changes:
  // charged in the bill but not a sellable item, or a line larger than any amount.
  enum class Mark { None, Incomplete, TooLarge };
  Mark mark = Mark::None;

  bool holds(const QString& otherId, const QString& otherKind) const {
    return itemId == otherId && kind == otherKind;
  }
};
