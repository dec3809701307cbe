#pragma once

#include <optional>

#include <QString>

// The content of the QR code that Saudi simplified tax invoices carry (ZATCA e-invoicing,
// first phase): five TLV records (seller name, VAT number, time stamp, total with VAT,
// VAT amount), each value trimmed and in UTF-8, as one Base64 text.
class ZatcaQrGenerator {
 public:
  // Nothing, and a warning that names the field, when a trimmed value is over 255 bytes
  // in UTF-8: its length byte cannot hold it, and cutting it would falsify the invoice.
  // The receipt then prints without its QR code.
  static std::optional<QString> generateQrBase64(const QString& timeStamp, const QString& total,
                                                 const QString& sellerName, const QString& vatNumber,
                                                 const QString& vatAmount);
};
