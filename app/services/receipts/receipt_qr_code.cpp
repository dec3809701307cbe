/*
 * Chooses and builds the text of the receipt's QR code from the shop's tax settings. An e-invoice
 * needs a tax number and a chat link needs a phone number; a type without its value yields nothing
 * and does not switch to the other.
 */
#include "services/receipts/receipt_qr_code.h"

#include <QDateTime>
#include <QUrl>

#include "services/receipts/receipt_dates.h"
#include "services/receipts/receipt_money.h"
#include "services/receipts/zatca_qr_generator.h"
#include "services/settings/tax_service.h"

namespace {

// As JavaScript's encodeURIComponent: all but letters, digits and -_.!~*'().
QString uriComponent(const QString& text) {
  // Turns "A&B #1" into "A%26B%20%231". The encoded bytes are plain ASCII, so reading them as
  // Latin-1 loses nothing.
  return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}

// Any decimal digit as its ASCII digit; everything else dropped.
QString digitsOf(const QString& phone) {
  // "+1 (555) 010-22" gives "155501022"; digits of other scripts are converted by their value.
  QString digits;
  for (const QChar character : phone) {
    if (character.isDigit()) {
      digits += QChar(u'0' + character.digitValue());
    }
  }
  return digits;
}

}  // namespace

std::optional<QString> ReceiptQrCode::content(const QString& shopName, const QString& shopPhone,
                                              const QString& serial, const Invoice& invoice) {
  const TaxSettings& tax = TaxService::settings();
  if (tax.taxQrCodeType() == u"zatca" && !tax.taxNumber().isEmpty()) {
    // The order's time as written: a date without a zone stays local and without one.
    const QDateTime written = ReceiptDates::asWritten(invoice.date);
    // A date that cannot be read is replaced by the current time, so the code is still made.
    const QDateTime stamp = written.isValid() ? written : QDateTime::currentDateTime();
    return ZatcaQrGenerator::generateQrBase64(stamp.toString(Qt::ISODateWithMs),
                                              ReceiptMoney::digits(invoice.total, false), shopName, tax.taxNumber(),
                                              ReceiptMoney::digits(invoice.tax, false));
  }
  if (tax.taxQrCodeType() == u"whatsapp" && !shopPhone.isEmpty()) {
    return whatsAppLink(shopPhone, shopName, serial);
  }
  return std::nullopt;
}

// Shop "Opti" and serial "42" end the link with "?text=Hello%20Opti,%20Order%20%2342".
QString ReceiptQrCode::whatsAppLink(const QString& shopPhone, const QString& shopName, const QString& serial) {
  return QStringLiteral("https://wa.me/") + digitsOf(shopPhone) + QStringLiteral("?text=Hello%20") +
         uriComponent(shopName) + QStringLiteral(",%20Order%20%23") + uriComponent(serial);
}
