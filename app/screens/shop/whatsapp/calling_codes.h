#pragma once

#include <QList>
#include <QString>

// Countries with their international calling codes (E.164, digits only), for the
// pairing dialog's country picker.
struct CallingCode {
  QString isoCode;  // "PK"
  QString name;     // "Pakistan"
  QString digits;   // "92"

  // The country's flag emoji, made from its two-letter code.
  QString flag() const;
};

const QList<CallingCode>& callingCodes();
