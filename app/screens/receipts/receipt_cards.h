#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "ui/icons.h"

class QFrame;
class QLabel;
class QWidget;

// How a finance row of a receipt is written: the tones of its amount and label, and
// large type for a total.
struct ReceiptRowLook {
  const char* amountTone = "ink";
  const char* labelTone = "text";
  bool large = false;
};

// The pieces both receipt previews are built of: cards, detail texts, money rows, the
// balance box, the terms and the footer.
class ReceiptCards {
 public:
  using RowLook = ReceiptRowLook;
  // What the shop and order card shows of the shop.
  struct Shop {
    QString name;
    QString address;
    QString phone;
    QString logoFile;  // empty: no logo
    std::optional<QString> taxNumber;  // shown only when tax is on and the number is set
  };

  // How a detail's value stands out: red for an alert; indigo to draw the eye, unless
  // there is nothing to show.
  enum class Tone { Plain, Alert, Highlight };
  // A white card; with a title, a row of the icon and the title and a divider above
  // `content`.
  static QFrame* container(QWidget* content, const QString& title = {}, std::optional<ui::Icon> icon = {});
  // A small grey label over a bold value ("-" when empty). A value that `wraps` breaks
  // into lines; others break only where their text does.
  static QWidget* detailText(const QString& label, const QString& value, Tone tone = Tone::Plain, bool wraps = false);
  // The shop with its logo, the record's serial in a dark badge, and its dates (the due
  // date red when overdue).
  static QFrame* shopAndOrder(const Shop& shop, const nlohmann::ordered_json& record);
  // A label at the start, an amount at the end.
  static QWidget* financeRow(const QString& label, const QString& amount, const RowLook& look = {});
  // "advance_paid", the payment method in capitals in a small badge when there is one,
  // and the amount in green.
  static QWidget* advanceRow(const std::optional<QString>& method, const QString& amount);
  // "balance_due" and the amount, red while above zero, else green.
  static QFrame* balanceBox(double balance, const QString& amount);
  // "note_title" and a red bullet before each translated note.
  static QFrame* terms(const QStringList& noteTexts);
  static QWidget* bulletPoint(const QString& text);
  // "Powered by Zelvano Zoduza | " and the maker's site.
  static QLabel* footerBranding();
  static QFrame* divider();
};
