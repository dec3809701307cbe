#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// How the product list and its dialogs show a product's values, without widgets.
class ProductDisplay {
 public:
  enum class Stock { Out, Low, In };

  // 0 or less is out of stock, 1 to 5 low, 6 and more in stock.
  static Stock stock(qint64 quantity);
  // "05 Mar 2025" from the time's own calendar fields, unconverted; empty for none.
  static QString date(const std::optional<QDateTime>& moment);
  // "Jan" to "Dec"; the month clamped to 1..12.
  static QString monthName(int month);
  // "-" for an empty text, else the first character upper-cased and the rest lower-cased.
  static QString capitalized(const QString& text);
  // The first character of the name upper-cased, "P" for an empty name.
  static QString avatarLetter(const QString& name);
  // One of six colours for a name, the same for every spelling that differs only in
  // letter case or surrounding blanks.
  static int avatarColour(const QString& name);
  // The symbol, a blank and the amount with two decimals, no grouping.
  static QString money(const QString& symbol, double amount);
};
