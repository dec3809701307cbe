#pragma once

#include <array>

#include <QByteArray>
#include <QRgb>
#include <QString>

// How a vendor is told apart at a glance: the initials of its name and the colour of its
// avatar, the same for a name on every machine and in every run.
class VendorIdentity {
 public:
  static constexpr std::array<QRgb, 6> kColors{0xFF2563EB, 0xFF0D9488, 0xFF7C3AED,
                                               0xFFDB2777, 0xFFEA580C, 0xFF0891B2};

  // The first character of each of the first two words of the name, upper-cased; a
  // character is what a reader sees as one (a letter with its marks, an emoji with its
  // modifier). "V" for a name without words.
  static QString initials(const QString& name);
  // One of kColors, picked by a hash of the name trimmed and lower-cased.
  static QRgb color(const QString& name);
  // 32-bit FNV-1a, which, unlike qHash, does not change from one process to the next.
  static quint32 fnv1a(const QByteArray& bytes);
};
