/*
 * Derives a vendor's initials and avatar colour from its name alone, with nothing stored.
 */
#include "screens/vendors/model/vendor_identity.h"

#include <QRegularExpression>
#include <QStringList>

#include "l10n/graphemes.h"

QString VendorIdentity::initials(const QString& name) {
  static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
  const QStringList words = name.trimmed().split(kBlanks, Qt::SkipEmptyParts);
  if (words.isEmpty()) {
    return QStringLiteral("V");
  }
  // " anna maria lopez " gives "AM": the third word is not used, and a single word gives one
  // letter.
  QString letters = Graphemes::leading(words.at(0), 1);
  if (words.size() > 1) {
    letters += Graphemes::leading(words.at(1), 1);
  }
  return letters.toUpper();
}

QRgb VendorIdentity::color(const QString& name) {
  // Normalising first gives "Acme" and " acme " the same colour.
  const quint32 hash = fnv1a(name.trimmed().toLower().toUtf8());
  return kColors.at(hash % kColors.size());
}

quint32 VendorIdentity::fnv1a(const QByteArray& bytes) {
  quint32 hash = 2166136261U;
  for (const char byte : bytes) {
    // char may be signed; without the cast, bytes above 127 would be sign-extended and hash
    // differently between platforms.
    hash ^= static_cast<quint8>(byte);
    hash *= 16777619U;
  }
  return hash;
}
