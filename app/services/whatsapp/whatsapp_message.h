#pragma once

#include <QString>

// Fills a message template with one order's values.
class WhatsappMessage {
 public:
  struct Values {
    QString customerName;
    QString deliveryDate;
    QString serial;
    QString shopName;
    double advance = 0;
    double balance = 0;
    double total = 0;
    // The discount given on the order; the discounted price is the total less it.
    double discount = 0;
    // The shop's currency symbol, as the currency provider holds it; "Rs." stands in
    // while the shop has set none.
    QString currency;
  };

  // Every known placeholder ("{customer_name}", "{total}", ...) is replaced by its value
  // in a single pass: a value that itself looks like a placeholder is printed as it is.
  // Amounts keep their minor units, halves of one rounded away from zero. Unknown
  // placeholders stay.
  static QString format(const QString& text, const Values& values);

  // The unit an amount line prints: the shop's symbol, else "Rs.".
  static QString currencyText(const QString& currency);

  // The amount as the message prints it, with two decimals: "79.90"; "0.00" for a value
  // that is not a number.
  static QString amountText(double amount);
};
