#include "screens/shop/whatsapp/calling_codes.h"

namespace {

CallingCode country(const char* iso, const char* name, const char* digits) {
  return {QString::fromLatin1(iso), QString::fromUtf8(name), QString::fromLatin1(digits)};
}

}  // namespace

QString CallingCode::flag() const {
  // Each letter becomes its regional indicator symbol; two of them draw the flag.
  QString emoji;
  for (const QChar letter : isoCode) {
    emoji += QString::fromUcs4(std::u32string(1, U'\U0001F1E6' + (letter.toUpper().unicode() - u'A')).c_str(), 1);
  }
  return emoji;
}

const QList<CallingCode>& callingCodes() {
  static const QList<CallingCode> kAll{
      country("AF", "Afghanistan", "93"),     country("DZ", "Algeria", "213"),
      country("AR", "Argentina", "54"),       country("AU", "Australia", "61"),
      country("AT", "Austria", "43"),         country("BH", "Bahrain", "973"),
      country("BD", "Bangladesh", "880"),     country("BE", "Belgium", "32"),
      country("BR", "Brazil", "55"),          country("CA", "Canada", "1"),
      country("CN", "China", "86"),           country("EG", "Egypt", "20"),
      country("FR", "France", "33"),          country("DE", "Germany", "49"),
      country("IN", "India", "91"),           country("ID", "Indonesia", "62"),
      country("IR", "Iran", "98"),            country("IQ", "Iraq", "964"),
      country("IE", "Ireland", "353"),        country("IT", "Italy", "39"),
      country("JP", "Japan", "81"),           country("JO", "Jordan", "962"),
      country("KE", "Kenya", "254"),          country("KW", "Kuwait", "965"),
      country("LB", "Lebanon", "961"),        country("MY", "Malaysia", "60"),
      country("MX", "Mexico", "52"),          country("MA", "Morocco", "212"),
      country("NP", "Nepal", "977"),          country("NL", "Netherlands", "31"),
      country("NG", "Nigeria", "234"),        country("OM", "Oman", "968"),
      country("PK", "Pakistan", "92"),        country("PH", "Philippines", "63"),
      country("PT", "Portugal", "351"),       country("QA", "Qatar", "974"),
      country("SA", "Saudi Arabia", "966"),   country("ZA", "South Africa", "27"),
      country("ES", "Spain", "34"),           country("LK", "Sri Lanka", "94"),
      country("SE", "Sweden", "46"),          country("CH", "Switzerland", "41"),
      country("TN", "Tunisia", "216"),        country("TR", "Türkiye", "90"),
      country("AE", "United Arab Emirates", "971"), country("GB", "United Kingdom", "44"),
      country("US", "United States", "1"),    country("UZ", "Uzbekistan", "998"),
  };
  return kAll;
}
