/*
 * Picks the plural form for a count and lists the forms a language can need. Both work from the
 * bare language code, compared exactly, and a code not named here gets the one/other pair. They
 * must stay in step: a form categoryOf can return has to be listed by categoriesOf.
 */
#include "l10n/plural_rules.h"

namespace {

using Category = PluralRules::Category;

bool isArabic(const QString& code) { return code == QLatin1String("ar"); }

// French, Spanish and Portuguese say "1 000 000 de montures": a "many" form for whole millions.
bool hasMillionsForm(const QString& code) {
  return code == QLatin1String("fr") || code == QLatin1String("es") || code == QLatin1String("pt");
}

// French, Portuguese and Hindi count 0 as they count 1.
bool zeroIsOne(const QString& code) {
  return code == QLatin1String("fr") || code == QLatin1String("pt") || code == QLatin1String("hi");
}

// Expects n without its sign. 0, 1 and 2 match as whole numbers, the rest by their last two
// digits: 103 gives Few, 111 Many, and 102 Other rather than Two.
Category arabicCategory(qint64 n) {
  const qint64 hundreds = n % 100;
  if (n <= 2) {
    return n == 0 ? Category::Zero : (n == 1 ? Category::One : Category::Two);
  }
  if (hundreds >= 3 && hundreds <= 10) {
    return Category::Few;
  }
  return hundreds >= 11 ? Category::Many : Category::Other;
}

}  // namespace

PluralRules::Category PluralRules::categoryOf(const QString& languageCode, qint64 count) {
  const qint64 n = count < 0 ? -count : count;
  if (isArabic(languageCode)) {
    return arabicCategory(n);
  }
  if (n == 1 || (n == 0 && zeroIsOne(languageCode))) {
    return Category::One;
  }
  // Zero divides evenly too, so without the n != 0 test Spanish would give 0 the Many form;
  // 2,000,000 is Many, 1,500,000 Other.
  if (hasMillionsForm(languageCode) && n != 0 && n % 1'000'000 == 0) {
    return Category::Many;
  }
  return Category::Other;
}

QList<PluralRules::Category> PluralRules::categoriesOf(const QString& languageCode) {
  if (isArabic(languageCode)) {
    return {Category::Zero, Category::One, Category::Two, Category::Few, Category::Many, Category::Other};
  }
  if (hasMillionsForm(languageCode)) {
    return {Category::One, Category::Many, Category::Other};
  }
  return {Category::One, Category::Other};
}

QString PluralRules::suffix(Category category) {
  switch (category) {
    case Category::Zero:
      return QStringLiteral("zero");
    case Category::One:
      return QStringLiteral("one");
    case Category::Two:
      return QStringLiteral("two");
    case Category::Few:
      return QStringLiteral("few");
    case Category::Many:
      return QStringLiteral("many");
    case Category::Other:
      break;
  }
  return QStringLiteral("other");
}
