/*
 * Joins iso-codes' list of countries with the calling codes libphonenumber knows. callingCodes()
 * walks the list, drops regions without a code, names the others through an optional gettext
 * catalog and sorts them by the language's own rules. Missing data is not an error for the caller:
 * without the list the result is empty, and without a catalog the names stay English.
 */
#include "screens/shop/whatsapp/calling_codes.h"

#include <algorithm>

#include <QCollator>
#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

#include <nlohmann/json.hpp>
#include <phonenumbers/phonenumberutil.h>

#include "screens/shop/whatsapp/gettext_catalog.h"

namespace {

using Json = nlohmann::json;

// Names both the JSON list and the translation catalogs, so the two lookups stay in step.
const QString kDomain = QStringLiteral("iso_3166-1");

// iso-codes' list of countries, as found among the system's shared data folders.
Json isoCountries() {
  QFile file(QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                    QStringLiteral("iso-codes/json/%1.json").arg(kDomain)));
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning().noquote() << "No country list: iso-codes' iso_3166-1.json was not found";
    return Json::array();
  }
  // With exceptions switched off, broken JSON gives a discarded value. That is not an object, so
  // it ends as an empty array like a missing list.
  const Json list = Json::parse(file.readAll().toStdString(), nullptr, false);
  const auto countries = list.is_object() ? list.find("3166-1") : list.end();
  return countries != list.end() && countries->is_array() ? *countries : Json::array();
}

// iso-codes' translations of the names into the language; none for English.
std::optional<GettextCatalog> countryNameCatalog(const QString& languageCode) {
  if (languageCode == QLatin1String("en")) {
    return std::nullopt;
  }
  // A missing catalog gives an empty path that cannot be opened, so read() returns nothing and the
  // names fall back to English.
  return GettextCatalog::read(QStandardPaths::locate(
      QStandardPaths::GenericDataLocation, QStringLiteral("locale/%1/LC_MESSAGES/%2.mo").arg(languageCode, kDomain)));
}

// A missing member and one that is not a string both give an empty string, so callers have one
// case to test.
QString textMember(const Json& country, const char* name) {
  const auto found = country.find(name);
  return found != country.end() && found->is_string() ? QString::fromStdString(found->get<std::string>())
                                                      : QString();
}

// The everyday name ("Syria") where the language translates it, else the formal one
// ("Syrian Arab Republic") where it translates that, else the everyday English name.
QString countryName(const Json& country, const std::optional<GettextCatalog>& catalog) {
  const QString commonName = textMember(country, "common_name");
  const QString formalName = textMember(country, "name");
  if (!catalog) {
    return commonName.isEmpty() ? formalName : commonName;
  }
  for (const QString& name : {commonName, formalName}) {
    const QString translated = name.isEmpty() ? QString() : catalog->translation(name);
    if (!translated.isEmpty()) {
      return translated;
    }
  }
  return commonName.isEmpty() ? formalName : commonName;
}

}  // namespace

QString CallingCode::flag() const {
  // Each letter becomes its regional indicator symbol; two of them draw the flag.
  QString emoji;
  for (const QChar letter : isoCode) {
    // For "PK", P is 15 letters after A and gives U+1F1F5, K is 10 after and gives U+1F1F0. The
    // code must consist of the letters A to Z, as other characters would fall outside the
    // indicator symbols.
    emoji += QString::fromUcs4(std::u32string(1, U'\U0001F1E6' + (letter.toUpper().unicode() - u'A')).c_str(), 1);
  }
  return emoji;
}

QList<CallingCode> callingCodes(const QString& languageCode) {
  const std::optional<GettextCatalog> catalog = countryNameCatalog(languageCode);
  QList<CallingCode> codes;
  for (const Json& country : isoCountries()) {
    const QString isoCode = textMember(country, "alpha_2");
    const QString digits = callingCodeOf(isoCode);
    if (!digits.isEmpty()) {
      codes.append({isoCode, countryName(country, catalog), digits});
    }
  }
  const QCollator collator{QLocale(languageCode)};
  // Plain string comparison would go by code point and put names with an accented first letter
  // after Z.
  std::sort(codes.begin(), codes.end(),
            [&collator](const CallingCode& a, const CallingCode& b) { return collator.compare(a.name, b.name) < 0; });
  return codes;
}

QString callingCodeOf(const QString& isoCode) {
  const int code =
      i18n::phonenumbers::PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(isoCode.toStdString());
  // libphonenumber answers 0 for a region it does not know; the empty string makes callingCodes()
  // skip that country.
  return code == 0 ? QString() : QString::number(code);
}
