#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Which form of a counted text a language uses for a whole number, by the cardinal
// plural rules of the Unicode CLDR: English says "1 frame" but "0 frames", French
// "0 monture" and "2 montures", Arabic has six forms.
class PluralRules {
 public:
  enum class Category { Zero, One, Two, Few, Many, Other };

  static Category categoryOf(const QString& languageCode, qint64 count);
  // Every form the language tells apart, in the order above; "other" is always among them.
  static QList<Category> categoriesOf(const QString& languageCode);
  // The form's suffix in a translation key: "frames_selected_badge.one".
  static QString suffix(Category category);
};
