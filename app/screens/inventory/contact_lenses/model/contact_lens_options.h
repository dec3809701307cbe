#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The values the contact-lens form stores in its text fields (stored and sent in English,
// shown translated), the power lists its choices offer, and the label keys behind them.
class ContactLensOptions {
 public:
  static constexpr const char* kAllTypes = "All Types";
  static constexpr const char* kToric = "Toric";
  static constexpr const char* kSingleVision = "Single Vision";

  static const QStringList& lensTypes();
  static const QStringList& eyeSides();
  static const QStringList& brandSegments();
  static const QStringList& coatings();

  // -20.00 to +20.00, -10.00 to +10.00 and 0.00 to 5.00 in quarters; signed powers carry
  // "+" from zero up.
  static const QStringList& sphOptions();
  static const QStringList& cylOptions();
  static const QStringList& addOptions();
  // Counted in whole hundredths, so no step drifts.
  static QStringList powers(int fromHundredths, int toHundredths, bool signedText);

  // The form's label key of a stored value; a value it does not know is its own key.
  static QString choiceLabelKey(const QString& value);
  // The list's filter values, "All Types" first, and the label key of a lens type there;
  // a type outside the list is shown as it stands (empty key).
  static QStringList filterTypes();
  static QString filterLabelKey(const QString& type);
};
