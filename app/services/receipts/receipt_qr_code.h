#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

// The QR code at the foot of an order or repair receipt, as the shop's tax settings
// choose it: the ZATCA e-invoice of the receipt, a WhatsApp click-to-chat link to the
// shop, or none.
class ReceiptQrCode {
 public:
  // What the e-invoice states: the record's "date" as stored and the amounts printed.
  struct Invoice {
    QString date;
    qint64 total = 0;
    qint64 tax = 0;
  };

  // What the code holds for this shop and receipt; nothing when no code applies, or
  // when a value is too long for its e-invoice record (logged by the generator).
  static std::optional<QString> content(const QString& shopName, const QString& shopPhone, const QString& serial,
                                        const Invoice& invoice);
  // A chat with the shop's number (its digits alone) that opens with "Hello <shop>,
  // Order #<serial>"; the name and serial percent-encoded as URI components, so no
  // character of theirs can end the text or add a parameter.
  static QString whatsAppLink(const QString& shopPhone, const QString& shopName, const QString& serial);
};
