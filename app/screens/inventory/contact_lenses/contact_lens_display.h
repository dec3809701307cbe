#pragma once

#include <optional>

#include <QDate>
#include <QRgb>
#include <QString>

#include "screens/inventory/models/contact_lens_item.h"
#include "ui/icons.h"

// How the list and the details dialog show a contact lens: the translated type, the stock
// and expiry pills (text, colour, icon, tooltip) and values that must read left to right.
class ContactLensDisplay {
 public:
  struct PillLook {
    QString text;
    QRgb color = 0;
    ui::Icon icon{};
    QString tooltip;
  };

  static constexpr QRgb kPurple = 0xFF7C3AED;
  static constexpr QRgb kTeal = 0xFF0D9488;
  static constexpr QRgb kOrange = 0xFFEA580C;

  // A type of the filter list by its label; any other text as it stands.
  static QString translateType(const QString& type);
  // The stock a lens will have, and its colour, with the part still held in the outbox
  // named ("10 (+5 pending)"), so that nobody makes a change kept offline again.
  static PillLook stockPill(qint64 quantity, qint64 held = 0);
  // Nothing without an expiry date.
  static std::optional<PillLook> expiryPill(const std::optional<QDate>& expiry);
  // A power or measure as stored, "N/A" when there is none, kept left to right.
  static QString measure(const std::optional<QString>& value);
  static QString day(const QDate& day);
};
