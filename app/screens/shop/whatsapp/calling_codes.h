#pragma once

#include <QList>
#include <QString>

// Countries with their international calling codes (E.164, digits only), for the
// pairing dialog's country picker: the countries of ISO 3166-1 as Debian's iso-codes
// keeps them, named through its translations, each with the calling code libphonenumber
// gives its region.
struct CallingCode {
  QString isoCode;  // "PK"
  QString name;     // "Pakistan", in the language asked for
  QString digits;   // "92"

  // The country's flag emoji, made from its two-letter code.
  QString flag() const;
};

// Every country that has a calling code, named in the language (one of the program's
// language codes, "ar") where iso-codes translates the name, else in English, and sorted
// as that language sorts. Empty when iso-codes is not installed.
QList<CallingCode> callingCodes(const QString& languageCode);

// The calling code of one region ("PK" gives "92"); empty for a region without one.
QString callingCodeOf(const QString& isoCode);
