#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the lens form offers to pick from. Powers come from whole hundredths so that every
// entry lies exactly on the 0.25 grid.
class LensChoices {
 public:
  // A stored value and the translation key of its label.
  struct Labelled {
    QString value;
    const char* key;
  };

  // -20.00 to +20.00 (161 entries) and -10.00 to +10.00 (81), zero and above with "+".
  static const QStringList& sph();
  static const QStringList& cyl();
  // 0.00 to 5.00 (21 entries), unsigned.
  static const QStringList& add();
  // Hundredths as the signed lists write them: 0 gives "+0.00", -25 gives "-0.25".
  static QString signedPower(int hundredths);

  static const QList<Labelled>& types();
  // The coatings offered, each distinct value once in the order first met (13).
  static const QList<Labelled>& coatings();
  // The label key of a stored type or coating; null for one the lists do not hold.
  static const char* labelKey(const QString& value);

  static inline const QString kSingleVision = QStringLiteral("Single Vision");
};
