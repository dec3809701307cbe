/*
 * Supplies the fixed choices of the contact-lens form and list filter, and maps stored values to
 * label keys. The lists are built on first use and then shared by reference. The English texts
 * serve both as stored values and as lookup keys, so a changed text must be changed in the label
 * tables too. The form and the filter have separate tables, and they treat an unknown value
 * differently.
 */
#include "screens/inventory/contact_lenses/model/contact_lens_options.h"

#include <QHash>

const QStringList& ContactLensOptions::lensTypes() {
  static const QStringList types{"Daily",    "Monthly",    "Yearly", "Toric",           "Multifocal", "Colored",
                                 "Extended Wear", "Disposable", "Rigid Gas Permeable (RGP)", "Hybrid",
                                 "Orthokeratology", "Custom"};
  return types;
}

const QStringList& ContactLensOptions::eyeSides() {
  static const QStringList sides{"Left Eye", "Right Eye", "Not Specified"};
  return sides;
}

const QStringList& ContactLensOptions::brandSegments() {
  static const QStringList segments{"Economy", "Mid-range", "Premium", "Other"};
  return segments;
}

// Of these only "Other" has an entry in choiceLabelKey; the rest come back from it unchanged.
const QStringList& ContactLensOptions::coatings() {
  static const QStringList all{"UV",          "Moisture Seal",     "Anti-Reflective",   "Scratch Resistant",
                               "Blue Light Filter", "Hydrophilic", "Hydrophobic",       "Anti-Fog",
                               "Protein Resistant", "Anti-Bacterial", "Tinted",          "Plasma",
                               "Silicone Hydrogel", "Other"};
  return all;
}

// Steps by 25 hundredths with both ends included, so -2000 to 2000 gives 161 entries. A start
// above the end gives an empty list.
QStringList ContactLensOptions::powers(int fromHundredths, int toHundredths, bool signedText) {
  QStringList list;
  for (int hundredths = fromHundredths; hundredths <= toHundredths; hundredths += 25) {
    // The sign is left out of the number and put in front afterwards: -25 gives "0.25" and then
    // "-0.25", while 0 gives "+0.00" when signed and "0.00" otherwise.
    const QString text = QString::number(qAbs(hundredths) / 100.0, 'f', 2);
    const QString sign = hundredths < 0 ? QStringLiteral("-") : signedText ? QStringLiteral("+") : QString();
    list.append(sign + text);
  }
  return list;
}

const QStringList& ContactLensOptions::sphOptions() {
  static const QStringList list = powers(-2000, 2000, true);
  return list;
}

const QStringList& ContactLensOptions::cylOptions() {
  static const QStringList list = powers(-1000, 1000, true);
  return list;
}

const QStringList& ContactLensOptions::addOptions() {
  static const QStringList list = powers(0, 500, false);
  return list;
}

// Also knows values the lists above do not offer, such as "Both Eyes", "Single Vision" and
// "Bifocal", so these get a label as well. "Multifocal" and "Bifocal" share one key.
QString ContactLensOptions::choiceLabelKey(const QString& value) {
  static const QHash<QString, QString> keys{
      {"Left Eye", "left_eye"},         {"Right Eye", "right_eye"},
      {"Both Eyes", "both_eyes"},       {"Not Specified", "not_specified"},
      {"Daily", "daily"},               {"Monthly", "monthly"},
      {"Yearly", "yearly"},             {"Toric", "type_toric"},
      {"Multifocal", "type_bifocal"},   {"Colored", "colored"},
      {"Single Vision", "type_single_vision"}, {"Extended Wear", "extended_wear"},
      {"Disposable", "disposable"},     {"Rigid Gas Permeable (RGP)", "rgp"},
      {"Hybrid", "hybrid"},             {"Orthokeratology", "orthokeratology"},
      {"Custom", "custom"},             {"Economy", "economy"},
      {"Mid-range", "mid_range"},       {"Premium", "premium"},
      {"Other", "other"},               {"Bifocal", "type_bifocal"},
  };
  return keys.value(value, value);
}

QStringList ContactLensOptions::filterTypes() { return QStringList{QString::fromLatin1(kAllTypes)} + lensTypes(); }

// A lens type has its own key here: "Toric" gives "cl_type_toric", where the form uses
// "type_toric". An unknown type gives an empty key, which the caller has to tell apart.
QString ContactLensOptions::filterLabelKey(const QString& type) {
  static const QHash<QString, QString> keys{
      {"All Types", "all_types"},
      {"Daily", "cl_type_daily"},
      {"Monthly", "cl_type_monthly"},
      {"Yearly", "cl_type_yealy"},
      {"Toric", "cl_type_toric"},
      {"Multifocal", "cl_type_multifocal"},
      {"Colored", "cl_type_colored"},
      {"Extended Wear", "cl_type_extended_wear"},
      {"Disposable", "cl_type_disposable"},
      {"Rigid Gas Permeable (RGP)", "cl_type_rgp"},
      {"Hybrid", "cl_type_hybrid"},
      {"Orthokeratology", "cl_type_orthokeratology"},
      {"Custom", "cl_type_custom"},
  };
  return keys.value(type);
}
