#pragma once

#include <optional>

#include <QDateTime>
#include <QRgb>
#include <QString>

#include "screens/inventory/models/lens_model.h"

// The texts and colours of a lens line's details, without widgets.
class LensDetailsText {
 public:
  // The brand ("Lens" when there is none; an empty one stays empty), " • " and the type.
  static QString title(const LensModel& lens);
  // "SPH …", "CYL …" and "ADD …" for the powers the line has, joined by "  ·  ".
  static QString subtitle(const LensModel& lens);
  // "N/A" when the line has no brand; an empty brand stays empty.
  static QString brand(const LensModel& lens);
  // One decimal ("65.0"), or "N/A".
  static QString diameter(const LensModel& lens);
  // The shortest decimal text with a whole value's ".0" ("180.0"), or "N/A".
  static QString axis(const LensModel& lens);
  // The symbol, a blank and two decimals without grouping, or "N/A".
  static QString money(const QString& symbol, const std::optional<double>& amount);
  // "piece" for exactly one, "pieces" otherwise, with the quantity.
  static QString pieces(qint64 quantity);
  // "05-03-2024".
  static QString day(const QDateTime& time);
  // A coating's colour by the first rule its lower-case text meets.
  static QRgb coatingColor(const QString& coating);

  static constexpr QRgb kTeal = 0xFF0D9488;
  static constexpr QRgb kBlue = 0xFF2563EB;
  static constexpr QRgb kAmber = 0xFFD97706;
  static constexpr QRgb kGreen = 0xFF059669;
  static constexpr QRgb kRed = 0xFFDC2626;
};
