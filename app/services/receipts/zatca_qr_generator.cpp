/*
 * Packs five invoice values into tag, length and value records, one after another, and returns
 * them as Base64 text, or nothing as soon as one value is too long.
 */
#include "services/receipts/zatca_qr_generator.h"

#include <array>

#include <QByteArray>
#include <QtDebug>

namespace {

constexpr qsizetype kLongestValue = 255;

// Refers to the caller's string without copying it, so a Field must not outlive the call; the name
// serves only the warning.
struct Field {
  const char* name;
  const QString& value;
};

}  // namespace

std::optional<QString> ZatcaQrGenerator::generateQrBase64(const QString& timeStamp, const QString& total,
                                                          const QString& sellerName, const QString& vatNumber,
                                                          const QString& vatAmount) {
  // In tag order, 1 to 5.
  const std::array<Field, 5> fields{{{"seller name", sellerName},
                                     {"VAT number", vatNumber},
                                     {"time stamp", timeStamp},
                                     {"total", total},
                                     {"VAT amount", vatAmount}}};
  QByteArray records;
  char tag = 1;
  for (const Field& field : fields) {
    const QByteArray value = field.value.trimmed().toUtf8();
    if (value.size() > kLongestValue) {
      qWarning("⚠️ No ZATCA QR code: the %s is %lld bytes long in UTF-8, more than the %lld a record holds",
               field.name, static_cast<long long>(value.size()), static_cast<long long>(kLongestValue));
      return std::nullopt;
    }
    // A total of "115.00" becomes byte 4, byte 6 and its six characters. An empty value still gets
    // its tag and a zero length, so later tags keep their numbers.
    records += tag++;
    records += static_cast<char>(value.size());
    records += value;
  }
  return QString::fromLatin1(records.toBase64());
}
