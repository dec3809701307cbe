/*
 * Formats through a QLocale of the localizer's current language, then rewrites the digits, so a
 * change of language shows at the next call.
 */
#include "l10n/language_dates.h"

#include <QLocale>

#include "l10n/localizer.h"

QString LanguageDates::text(const QDate& date, const QString& pattern) {
  return westernDigits(QLocale(Localizer::instance().currentLanguage()).toString(date, pattern));
}

QString LanguageDates::text(const QDateTime& moment, const QString& pattern) {
  return westernDigits(QLocale(Localizer::instance().currentLanguage()).toString(moment, pattern));
}

QString LanguageDates::westernDigits(QString text) {
  for (QChar& character : text) {
    // ASCII digits pass untouched; U+0663, the Arabic three, has the digit value 3 and becomes
    // "3".
    if (character.category() == QChar::Number_DecimalDigit && character.unicode() > 0x7F) {
      character = QChar(u'0' + character.digitValue());
    }
  }
  return text;
}
