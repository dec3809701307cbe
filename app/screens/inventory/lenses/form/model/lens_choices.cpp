/*
 * Builds the fixed lists the lens form offers and finds the label key for a stored value. Each
 * list is made on first use and then kept for the program's life, so the returned references stay
 * valid. The power lists share one stepping helper, and their exact texts matter because
 * LensFormModel accepts a picked power only if its list contains it.
 */
#include "screens/inventory/lenses/form/model/lens_choices.h"

#include <cstdlib>

#include <QSet>

namespace {

QStringList steps(int from, int to, bool withSign) {
  QStringList texts;
  // Both ends are included when they lie a multiple of 25 apart: 0 to 500 gives 500 / 25 + 1 = 21
  // texts.
  for (int hundredths = from; hundredths <= to; hundredths += 25) {
    texts << (withSign ? LensChoices::signedPower(hundredths) : QString::number(hundredths / 100.0, 'f', 2));
  }
  return texts;
}

// The offered coatings as the shop's list has them, two of them twice.
const QList<LensChoices::Labelled>& offeredCoatings() {
  // Repeats are judged by value, not key: "Scratch-resistant" and "Scratch Resistant" share a
  // label key yet both remain, while the second "Photochromic" and "Hydrophobic" are dropped by
  // coatings().
  static const QList<LensChoices::Labelled> offered{
      {QStringLiteral("Polarized"), "coating_polarized"},
      {QStringLiteral("Blue Cut UV"), "coating_blue_cut"},
      {QStringLiteral("Green Shade UV"), "coating_green_shade"},
      {QStringLiteral("Anti-reflective"), "coating_antireflective"},
      {QStringLiteral("Blue light"), "coating_blue_light"},
      {QStringLiteral("UV400 protective"), "coating_uv400"},
      {QStringLiteral("Scratch-resistant"), "coating_scratch_resistant"},
      {QStringLiteral("Hydrophobic"), "coating_hydrophobic"},
      {QStringLiteral("Photochromic"), "coating_photochromic"},
      {QStringLiteral("Anti-Glare"), "coating_antiglare"},
      {QStringLiteral("Photochromic"), "coating_photochromic"},
      {QStringLiteral("Scratch Resistant"), "coating_scratch_resistant"},
      {QStringLiteral("Hydrophobic"), "coating_hydrophobic"},
      {QStringLiteral("Mirror"), "coating_mirror"},
      {QStringLiteral("Oleophobic"), "coating_oleophobic"}};
  return offered;
}

}  // namespace

QString LensChoices::signedPower(int hundredths) {
  // The sign is taken from the whole number and the digits from its absolute value, so -25 becomes
  // "0.25" with "-" in front and zero cannot come out as "-0.00".
  const QString digits = QString::number(std::abs(hundredths) / 100.0, 'f', 2);
  return (hundredths < 0 ? QStringLiteral("-") : QStringLiteral("+")) + digits;
}

const QStringList& LensChoices::sph() {
  static const QStringList list = steps(-2000, 2000, true);
  return list;
}

const QStringList& LensChoices::cyl() {
  static const QStringList list = steps(-1000, 1000, true);
  return list;
}

const QStringList& LensChoices::add() {
  static const QStringList list = steps(0, 500, false);
  return list;
}

const QList<LensChoices::Labelled>& LensChoices::types() {
  // The first entry reuses `kSingleVision`, which LensFormModel::hasAdd compares against, so list
  // and test keep the same spelling.
  static const QList<Labelled> list{{kSingleVision, "type_single_vision"},
                                    {QStringLiteral("Bifocal"), "type_bifocal"},
                                    {QStringLiteral("Trifocal"), "type_trifocal"},
                                    {QStringLiteral("Progressive"), "type_progressive"},
                                    {QStringLiteral("Aspheric"), "type_aspheric"},
                                    {QStringLiteral("Polycarbonate"), "type_polycarbonate"},
                                    {QStringLiteral("High-Index"), "type_high_index"},
                                    {QStringLiteral("Photochromic"), "coating_photochromic"},
                                    {QStringLiteral("Polarized"), "coating_polarized"},
                                    {QStringLiteral("Toric"), "type_toric"}};
  return list;
}

const QList<LensChoices::Labelled>& LensChoices::coatings() {
  static const QList<Labelled> distinct = [] {
    QList<Labelled> once;
    QSet<QString> seen;
    for (const Labelled& coating : offeredCoatings()) {
      // The set only answers whether a value was met; the list keeps the order, which a QSet would
      // not.
      if (!seen.contains(coating.value)) {
        seen.insert(coating.value);
        once << coating;
      }
    }
    return once;
  }();
  return distinct;
}

const char* LensChoices::labelKey(const QString& value) {
  // "Photochromic" and "Polarized" stand in both lists under the same keys, so searching types
  // first does not change their labels.
  for (const QList<Labelled>* list : {&types(), &coatings()}) {
    for (const Labelled& entry : *list) {
      if (entry.value == value) {
        return entry.key;
      }
    }
  }
  return nullptr;
}
